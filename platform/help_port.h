#pragma once

#include <string>

#include "platform/owner_handle.h"

namespace kv::platform {

// The help viewer. Books are the help files beside the program (e.g. "Kelvhlp_fr.chm"), whose
// pages are HTML files under data/help/<book without extension>/; topics are paths inside a
// book ("html/dialogs/…"). Results follow the help function: non-zero on success, 0 on failure.
class HelpPort {
public:
    virtual ~HelpPort() = default;
    virtual bool Initialise() = 0;
    virtual void Uninitialise() = 0;
    virtual int DisplayTopic(OwnerHandle owner, const std::u16string& book,
                             const std::u16string& topic) = 0;
    virtual int ControlPopup(OwnerHandle owner, const std::u16string& book, int controlId,
                             int contextId) = 0;
};

// The installed port; null when the program has no help viewer (calls then do nothing).
HelpPort* GetHelpPort();
void SetHelpPort(HelpPort* port);

}  // namespace kv::platform
