/*
 * Builds the about text, widening the ASCII __DATE__ characters one by one to UTF-16, and shows it
 * in an information box over the given owner.
 */
#include "app/about_box.h"

#include "platform/message_port.h"

namespace kv {

std::u16string AboutText() {
    std::u16string text = u"Kelvora FR (Release) 2.4.9 Unicode\n";
    text += u"Logiciel d'astrologie Kelvora\n";
    text += u"Dernière compilation: ";
    for (const char* p = __DATE__; *p != '\0'; ++p) text += static_cast<char16_t>(*p);
    text += u"\n";
    return text;
}

void ShowAboutBox(platform::OwnerHandle owner) {
    platform::ShowMessage(owner, AboutText(), u"Kelvora FR", platform::MessageIcon::Information);
}

}  // namespace kv
