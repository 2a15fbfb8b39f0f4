// Text metadata inserted into encoded PNG and JPEG files.

#include <array>
#include <cstdint>

#include "drawing/image_files.h"

namespace kv {
namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr size_t kPngHeaderChunkEnd = 8 + 4 + 4 + 13 + 4;  // signature, IHDR
constexpr size_t kJpegMaxComment = 65533;                  // 65,535 less the length field

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t Crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutBigEndian32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// An iTXt chunk: keyword, no compression, no language tag, no translated keyword, UTF-8 text.
std::string InternationalTextChunk(std::string_view keyword, std::string_view text) {
    std::string body = "iTXt";
    body += keyword;
    body.append("\0\0\0\0\0", 5);  // keyword end, compression flag and method, two empty fields
    body += text;
    std::string chunk;
    PutBigEndian32(chunk, static_cast<uint32_t>(body.size() - 4));
    chunk += body;
    PutBigEndian32(chunk, Crc32(body));
    return chunk;
}

// The longest prefix of at most `limit` bytes that does not end inside a UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string CommentSegment(std::string_view text) {
    const std::string_view payload = Utf8Prefix(text, kJpegMaxComment);
    const size_t length = payload.size() + 2;
    std::string segment = "\xFF\xFE";
    segment.push_back(static_cast<char>(length >> 8));
    segment.push_back(static_cast<char>(length & 0xFF));
    segment += payload;
    return segment;
}

}  // namespace

bool AddPngTexts(std::string& png, std::string_view title, std::string_view copyright) {
    if (png.size() < kPngHeaderChunkEnd || png.compare(0, 8, kPngSignature) != 0 ||
        png.compare(12, 4, "IHDR") != 0)
        return false;
    png.insert(kPngHeaderChunkEnd, InternationalTextChunk("Title", title) +
                                       InternationalTextChunk("Copyright", copyright));
    return true;
}

bool AddJpegComments(std::string& jpeg, std::string_view first, std::string_view second) {
    if (jpeg.size() < 2 || jpeg.compare(0, 2, "\xFF\xD8") != 0) return false;
    size_t at = 2;
    // A JFIF segment must stay right after the start marker.
    if (jpeg.size() >= at + 4 && jpeg.compare(at, 2, "\xFF\xE0") == 0) {
        const size_t length = (static_cast<unsigned char>(jpeg[at + 2]) << 8) |
                              static_cast<unsigned char>(jpeg[at + 3]);
        if (at + 2 + length <= jpeg.size()) at += 2 + length;
    }
    jpeg.insert(at, CommentSegment(first) + CommentSegment(second));
    return true;
}

}  // namespace kv
