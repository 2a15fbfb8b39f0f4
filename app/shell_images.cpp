/*
 * Looks images up by name among the embedded files and decodes them as PNG, and gathers the
 * program's icon from four named sizes, leaving out any that cannot be loaded.
 */
#include "app/shell_images.h"

#include <wx/icon.h>
#include <wx/mstream.h>

#include <span>

#include "util/embedded_file.h"

namespace kv {

std::span<const EmbeddedFile> ShellImageFiles();  // generated from app/resources

wxBitmap ShellBitmap(const char* name) {
    const EmbeddedFile* file = FindEmbeddedFile(ShellImageFiles(), name);
    if (file == nullptr) return wxBitmap();
    return wxBitmap::NewFromPNGData(file->data, file->size);
}

wxIconBundle ShellIcons() {
    wxIconBundle icons;
    for (const char* name : {"kelvora_16", "kelvora_32", "kelvora_48", "kelvora_64"}) {
        wxIcon icon;
        icon.CopyFromBitmap(ShellBitmap(name));
        // A missing or undecodable image yields an icon that is not OK, so that size is simply
        // absent from the bundle.
        if (icon.IsOk()) icons.AddIcon(icon);
    }
    return icons;
}

}  // namespace kv
