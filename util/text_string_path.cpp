/*
 * Checks TextString paths: a name is a non-empty run of allowed units with no leading or trailing
 * dot, a path is a separator followed by names joined by single separators, and a file path is a
 * valid folder path plus a final valid name. IsValidPath splits a copy with Split and tests each
 * token with IsValidFileName; IsValidFilePath cuts at the last separator and tests both halves.
 */
#include "util/text_string.h"

namespace kv {

bool TextString::IsAbsolutePath() const { return !IsNullOrEmpty() && buffer[0] == u'/'; }

bool TextString::IsValidNameChar(char16_t unit) {
    // Units 9 to 13 are tab through carriage return.
    return unit != 0 && unit != u'/' && !(unit >= 9 && unit <= 13);
}

bool TextString::IsValidFileName() const {
    if (IsNullOrEmpty() || length > kMaxNameUnits) return false;
    if (buffer[0] == u'.' || buffer[length - 1] == u'.') return false;
    for (int i = 0; i < length; ++i) {
        if (!IsValidNameChar(buffer[i])) return false;
    }
    return true;
}

bool TextString::IsValidPath(const char16_t* separator) const {
    if (IsNull() || length < 1 || length > kMaxPathUnits) return false;
    int slen = WideLength(separator);
    if (slen == 0 || !StartsWith(TextString(separator))) return false;
    if (length == slen) return true;  // the root
    TextString rest(buffer + slen);
    int tokens = rest.Split(separator);
    // An empty name, as in "/dir/" or "/dir//x", comes back as an empty token and fails
    // IsValidFileName.
    if (tokens < 1) return false;
    for (int i = 0; i < tokens; ++i) {
        if (!rest.GetToken(i).IsValidFileName()) return false;
    }
    return true;
}

bool TextString::IsValidFilePath(const char16_t* separator) const {
    if (length < 1) return false;
    int slen = WideLength(separator);
    if (slen == 0) return false;
    TextString folder(*this);
    int cut = -1;
    // The scan stops at index 1, so a separator at index 0 is never a cut; "/file.txt" falls to
    // the root branch with folder "/".
    for (int i = length - slen; i >= 1 && cut < 0; --i) {
        if (View().substr(i, slen) == separator) cut = i;
    }
    if (cut >= 0) {
        folder.Truncate(cut, nullptr);
    } else if (StartsWith(TextString(separator))) {
        folder.Assign(separator);
    } else {
        return false;
    }
    TextString name(*this);
    if (!name.KeepAfterLast(separator)) return false;
    return folder.IsValidPath(separator) && name.IsValidFileName();
}

}  // namespace kv
