#include "drawing/image_files.h"

#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include <filesystem>
#include <memory>

#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "util/atomic_file.h"

namespace kv {
namespace {

// The encoders by MIME type, the extension that chooses each in the save dialog, in the
// order of the dialog's filter, and the quality the dialog asks for.
struct Encoder {
    const char16_t* extension;
    std::u16string_view mimeType;
    int quality;
    wxBitmapType type;
};
// Filter indexes from the dialog are one-based into this table: index 2 selects "jpg". The quality
// is used only by the JPEG encoder.
constexpr Encoder kEncoders[] = {
    {u"bmp", u"image/bmp", 50, wxBITMAP_TYPE_BMP},
    {u"jpg", u"image/jpeg", 100, wxBITMAP_TYPE_JPEG},
    {u"gif", u"image/gif", 100, wxBITMAP_TYPE_GIF},
    {u"png", u"image/png", 100, wxBITMAP_TYPE_PNG},
};
constexpr char16_t kSaveImageFilter[] =
    u"(bmp files *.bmp)|*.bmp|(jpeg files *.jpg)|*.jpg|(gif files *.gif)|*.gif|(png files "
    u"*.png)|*.png";
constexpr int kGifColours = 256;

// Finds the handler for a type, registering it first when absent. Types outside the four in the
// table give nullptr.
wxImageHandler* HandlerOf(wxBitmapType type) {
    if (wxImageHandler* handler = wxImage::FindHandler(type)) return handler;
    switch (type) {
        case wxBITMAP_TYPE_BMP:
            wxImage::AddHandler(new wxBMPHandler);
            break;
        case wxBITMAP_TYPE_JPEG:
            wxImage::AddHandler(new wxJPEGHandler);
            break;
        case wxBITMAP_TYPE_GIF:
            wxImage::AddHandler(new wxGIFHandler);
            break;
        case wxBITMAP_TYPE_PNG:
            wxImage::AddHandler(new wxPNGHandler);
            break;
        default:
            return nullptr;
    }
    return wxImage::FindHandler(type);
}

// The GIF encoder takes only images of at most 256 colours with their palette.
bool ReduceToPalette(const wxImage& image, wxImage* reduced) {
    wxPalette* palette = nullptr;
    // Quantize writes the reduced image into the destination and allocates the palette. A failure,
    // or no palette, leaves the GIF unwritten.
    if (!wxQuantize::Quantize(image, *reduced, &palette, kGifColours, nullptr,
                              wxQUANTIZE_FILL_DESTINATION_IMAGE) ||
        !palette)
        return false;
    // The unique_ptr frees the palette Quantize allocated once the image has been given it.
    const std::unique_ptr<wxPalette> owned(palette);
    reduced->SetPalette(*owned);
    return true;
}

bool Encode(const wxImage& image, const Encoder& encoder, int quality, std::string* bytes) {
    if (!HandlerOf(encoder.type)) return false;
    // The quality option is set on a copy, so the caller's image is left unchanged.
    wxImage out = image;
    if (encoder.type == wxBITMAP_TYPE_JPEG) out.SetOption(wxIMAGE_OPTION_QUALITY, quality);
    // For GIF, the copy is replaced by the image quantized to at most 256 colours.
    if (encoder.type == wxBITMAP_TYPE_GIF && !ReduceToPalette(image, &out)) return false;
    wxMemoryOutputStream stream;
    if (!out.SaveFile(stream, encoder.type)) return false;
    bytes->resize(stream.GetSize());
    // A short copy from the stream counts as a failed encode.
    return stream.CopyTo(bytes->data(), bytes->size()) == bytes->size();
}

bool IsExistingFile(const std::string& path) {
    std::error_code error;
    // The error_code form does not throw. An unreadable path gives a status that does not exist,
    // which counts as no file.
    const auto status = std::filesystem::status(path, error);
    // A directory is not an existing file, so a folder with the chosen name gets no overwrite
    // question and fails later at the write.
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

bool SaveImageWithEncoder(const TextString& fileName, std::u16string_view mimeType, int quality,
                          const wxImage* image, const TextString& title) {
    if (!image || !image->IsOk() || fileName.IsNullOrEmpty()) return false;
    const Encoder* encoder = nullptr;
    for (const Encoder& e : kEncoders)
        if (e.mimeType == mimeType) encoder = &e;
    std::string bytes;
    if (!encoder || !Encode(*image, *encoder, quality, &bytes)) return false;
    // A null title is written as an empty text.
    const std::string titleText = title.IsNull() ? std::string() : title.ToUtf8();
    const std::string copyright = TextString(kImageCopyright).ToUtf8();
    if (encoder->type == wxBITMAP_TYPE_PNG && !AddPngTexts(bytes, titleText, copyright))
        return false;
    if (encoder->type == wxBITMAP_TYPE_JPEG && !AddJpegComments(bytes, titleText, copyright))
        return false;
    return WriteFileAtomically(fileName.ToUtf8(), bytes);
}

bool SaveImageDialog(platform::OwnerHandle owner, const wxImage* image,
                     const ImageSaveProposal& proposal) {
    if (!image || !image->IsOk()) return false;
    const TextString& defaultName = proposal.name;
    // A chart name may hold a "/", which would point the dialog into another folder.
    TextString path(defaultName.IsNull() ? u"" : defaultName.GetBuffer());
    path.RemoveAll(u"*");
    path.ReplaceChar(u'/', u'-');
    bool error = false;
    int filterIndex = 0;
    // A cancelled dialog counts as success and shows no box.
    if (!SaveFileDialog(owner,
                        {.title = TextString(u"Save Image"),
                         .filter = TextString(kSaveImageFilter),
                         .flags = FileDialogFlags::kPathMustExist | FileDialogFlags::kHideReadOnly,
                         .initialFolder = proposal.folder,
                         .addXml = false,
                         .nameFollowsFilter = true},
                        path, &error, &filterIndex))
        return true;

    // The extension is looked for in the file name only: folders may hold dots.
    std::u16string chosen(path.View());
    const size_t slash = chosen.rfind(u'/');
    const size_t dot = chosen.rfind(u'.');
    std::u16string extension;
    // The filter's extension is appended only when the name has no dot, or its last dot lies in a
    // folder name. For example, "jean.dupont/w" with filter 1 becomes "jean.dupont/w.bmp". A
    // filter index outside 1 to 4 leaves the extension empty, and the save then fails.
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) {
        if (filterIndex >= 1 && filterIndex <= static_cast<int>(std::size(kEncoders))) {
            extension = kEncoders[filterIndex - 1].extension;
            chosen += u"." + extension;
        }
    } else {
        // An extension that is typed is kept as it is, so "JPG" or "jpeg" matches no encoder and
        // leads to the error box.
        extension = chosen.substr(dot + 1);
    }
    const TextString file(chosen.c_str());

    if (IsExistingFile(file.ToUtf8())) {
        TextString question;
        question.Format(LoadResString(kStrFileExistsOverwrite), file.GetBuffer());
        // Declining the overwrite also returns true, and the file is left untouched.
        if (ShowBox(owner, question.View(), kStrConfirmation, platform::MessageIcon::Question,
                    platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
            return true;
    }
    for (const Encoder& e : kEncoders) {
        // The title is the proposal's name as given, without the "*" and "/" changes made for the
        // dialog.
        if (extension == e.extension &&
            SaveImageWithEncoder(file, e.mimeType, e.quality, image, defaultName))
            return true;
    }
    // The box is reached both for an unknown extension and for a failed encode or write.
    ShowBox(owner, kStrImageWriteError, kStrError, platform::MessageIcon::Warning);
    return false;
}

}  // namespace kv
