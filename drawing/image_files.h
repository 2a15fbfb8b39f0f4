#pragma once

// Saving a drawing (a view's last back buffer) as a BMP, JPEG, GIF or PNG file. The PNG and
// JPEG files carry the drawing's title and the program's copyright notice as UTF-8 texts.

#include <wx/image.h>

#include <string>
#include <string_view>

#include "platform/owner_handle.h"
#include "util/text_string.h"

namespace kv {

// The copyright notice written into saved images: the product and its version.
inline constexpr char16_t kImageCopyright[] = u"Kelvora 2.4.9";

// What the save dialog proposes.
struct ImageSaveProposal {
    TextString name{};    // the file name, without extension; also the image's title
    TextString folder{};  // where the dialog opens; empty: the dialog's own choice
};

// Asks for a file name and a format through the save dialog (the proposed name is the
// proposal's without "*", each "/" made "-", shown with the chosen filter's extension),
// confirms an overwrite, and writes the image, titled with the proposed name. True when the
// file was written, when the dialog was cancelled and when the user declined to overwrite;
// false without an image, and after the error box for an extension other than "bmp", "jpg",
// "gif" or "png" (case counts) or a failed write.
[[nodiscard]] bool SaveImageDialog(platform::OwnerHandle owner, const wxImage* image,
                                   const ImageSaveProposal& proposal);

// Writes the image with the encoder of a MIME type ("image/bmp", "image/jpeg", "image/gif",
// "image/png"): JPEG at the given quality (1..100), GIF reduced to 256 colours first; PNG and
// JPEG with the title and the copyright notice. The file is replaced atomically. False
// without an image, for another MIME type, or when the image cannot be encoded or written.
[[nodiscard]] bool SaveImageWithEncoder(const TextString& fileName, std::u16string_view mimeType,
                                        int quality, const wxImage* image, const TextString& title);

// The texts as PNG iTXt chunks ("Title", "Copyright") after the header chunk; false, the
// bytes unchanged, when they do not begin with a PNG header chunk.
[[nodiscard]] bool AddPngTexts(std::string& png, std::string_view title,
                               std::string_view copyright);
// The texts as two JPEG comment segments, in that order, after the start marker and its
// JFIF segment; each is cut, between characters, to the 65,533 bytes a segment holds. False,
// the bytes unchanged, when they do not begin with a JPEG start marker.
[[nodiscard]] bool AddJpegComments(std::string& jpeg, std::string_view first,
                                   std::string_view second);

}  // namespace kv
