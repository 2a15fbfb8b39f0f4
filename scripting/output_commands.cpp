// PutTxt, PutAstroTxt, AstroIdStr2nTxt, nfii, RebuildInterpTxtIndex and exit: a script's output,
// the interpretation paragraphs with their fragments, and an exit that cannot end the program.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/message_port.h"
#include "reports/text_buffer.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"
#include "scripting/fragments.h"
#include "settings/interpretation_files.h"
#include "settings/text_file_lines.h"
#include "util/code_page.h"
#include "util/shared.h"

namespace kv {
namespace {

constexpr long kIndexEntryBytes = sizeof(InterpretationIndexEntry);

// The list holder the context's reference leads to, or null.
Shared<InterpretationFileList> ListHolder(const TclContext& context) {
    return context.interpretations != nullptr ? *context.interpretations : nullptr;
}

// The value of the sign and digits a word starts with (0 when it starts with no number),
// held within the int range.
int LeadingInteger(std::u16string_view word) {
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == u'-' || word[i] == u'+')) negative = word[i++] == u'-';
    long long value = 0;
    for (; i < word.size() && word[i] >= u'0' && word[i] <= u'9'; ++i) {
        value = value * 10 + (word[i] - u'0');
        if (value > INT_MAX) {
            value = INT_MAX;
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

// The file id the words from the third on name: the last with a non-zero leading integer,
// else 1.
int FileIdOfWords(int objc, Tcl_Obj* const objv[]) {
    int fileId = 1;
    for (int i = 2; i < objc; ++i) {
        const int value = LeadingInteger(WordText(objv[i]));
        if (value != 0) fileId = value;
    }
    return fileId;
}

// A reason given by the interpretation files followed by the command's own text, as one
// message (the error path keeps its first 499 units).
int SetReasonError(TclContext& context, Tcl_Interp* interp, const TextString& reason,
                   const TextString& text) {
    std::u16string message(reason.View());
    message += text.View();
    return SetScriptError(context, interp, message);
}

int PutTxt(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc < 2)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: PutTxt [-nonewline] [-noprint] string");
    bool noNewline = false;
    bool noPrint = false;
    for (int i = 1; i < objc; ++i) {
        const std::u16string_view word = WordText(objv[i]);
        if (word == u"-nonewline") noNewline = true;
        if (word == u"-noprint") noPrint = true;
    }
    Tcl_Obj* text = objv[objc - 1];
    Tcl_SetObjResult(interp, text);
    if (noPrint) return TCL_OK;
    // As UTF-16, so that U+0000 and characters beyond U+FFFF reach the output unchanged. The
    // run's output is the only place the text goes: the program's standard output is no
    // script's. A failed append does not fail the command.
    if (context.output != nullptr) {
        context.output->Append(WordText(text));
        if (!noNewline) context.output->Append(u"\r\n");
    }
    return TCL_OK;
}

// The line for an anchor id that no paragraph has, made within 500 bytes of UTF-8. It is
// plain text: an id is the script's data and never runs as a fragment.
void AppendNotFoundLine(TclContext& context, const std::string& id) {
    std::string line = "PutAstroText: Interprétation non trouvée pour " + id + " \r\n";
    if (line.size() > 499) {
        size_t cut = 499;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        line.resize(cut);
    }
    if (context.output != nullptr) context.output->Append(Utf8ToUtf16(line));
}

int PutAstroTxt(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc < 2 || objc > 8)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: PutAstroTxt (numberofText|idstr) [id_file] "
                              u"[-notitle] [-nocomments] [-idstr] [-notxt] [-fromidstr]");
    bool fromId = false;
    for (int i = 2; i < objc; ++i)
        if (WordText(objv[i]) == u"-fromidstr") fromId = true;
    int fileId = FileIdOfWords(objc, objv);
    Shared<InterpretationFileList> holder = ListHolder(context);

    long number = 0;
    if (!fromId) {
        if (!ReadLong(objv[1], &number))
            return SetScriptError(context, interp,
                                  u"***Error*** : first must by a number of paragraph ");
        if (number < 1)
            return SetScriptError(context, interp,
                                  u"***Error*** : first text paragraph number must start at 1. ");
    } else {
        const std::string id = WordUtf8(objv[1]);
        int index = -1;
        bool found = false;
        TextString reason;
        if (!FindInterpretationById(fileId, id.c_str(), holder, &index, &found, &reason) ||
            !found) {
            AppendNotFoundLine(context, id);
            return SetIntResult(interp, 1);
        }
        number = index + 1L;
    }
    if (context.interpretations == nullptr)
        return SetScriptError(context, interp, u"***Error*** : no interpretation file found ");
    if (!holder.HasSlot())
        return SetScriptError(context, interp, u"***Error*** : empty interpretation file list ");

    bool noTitle = false, noComments = false, withId = false, noText = false;
    for (int i = 2; i < objc; ++i) {
        const std::u16string_view word = WordText(objv[i]);
        if (word == u"-notitle") noTitle = true;
        if (word == u"-nocomments") noComments = true;
        if (word == u"-idstr") withId = true;
        if (word == u"-notxt") noText = true;
    }
    fileId = FileIdOfWords(objc, objv);

    if (context.debug && !RebuildInterpretationIndexes(holder))
        return SetScriptError(context, interp, u"***Error*** : Update of index file failed. ");

    std::string paragraph;
    TextString reason;
    const int paragraphNumber = number > INT_MAX ? INT_MAX : static_cast<int>(number);
    const InterpretationParts parts{
        .name = withId, .title = !noTitle, .text = !noText, .keepComments = !noComments};
    if (!GetInterpretationByNumber(fileId, paragraphNumber, holder, parts, &paragraph, &reason)) {
        TextString text;
        text.Format(
            u"***Error*** : cannot read kelvora paragraph text n° = %ld in "
            u"interpretation file n° = %d. ",
            number, fileId);
        return SetReasonError(context, interp, reason, text);
    }
    if (!RunTclTagsInText(paragraph, interp, context.errorOutput, context.output))
        return SetScriptError(context, interp, u"***Error*** : PutAstroTxt: sub script failed. ");
    return SetIntResult(interp, 1);
}

int AstroIdStr2nTxt(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 2 && objc != 3)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: AstroIdStr2nTxt id_str [id_file]");
    const std::string id = WordUtf8(objv[1]);
    int fileId = 1;
    if (objc == 3 && !ReadInt(objv[2], &fileId))
        return SetScriptError(context, interp,
                              u"***Error*** AstroIdStr2nTxt cannot get interpretation file number");
    int index = -1;
    bool found = false;
    TextString reason;
    if (FindInterpretationById(fileId, id.c_str(), ListHolder(context), &index, &found, &reason) &&
        found)
        return SetLongResult(interp, index + 1L);
    const std::u16string idText(WordText(objv[1]));
    TextString text;
    text.Format(u"***Error*** : AstroIdStr2nTxt file= %d idstr = %s ", fileId, idText.c_str());
    return SetReasonError(context, interp, reason, text);
}

// Bytes of a regular file open for reading; -1 when it cannot be opened.
long long ReadableFileSize(const char16_t* path) {
    const int fd = open(text_file::PathBytes(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat status {};
    const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    close(fd);
    return regular ? static_cast<long long>(status.st_size) : -1;
}

int Nfii(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc > 2) return SetScriptError(context, interp, u"*** Error *** Usage: nfii [id_file] ");
    int fileId = 1;
    if (objc == 2 && !ReadInt(objv[1], &fileId))
        return SetScriptError(context, interp,
                              u"*** Error *** nfii: if present, first argument must be a number ");
    char16_t path[kMaxPathUnits];
    const long long size =
        InterpretationIndexPath(fileId, path, kMaxPathUnits) ? ReadableFileSize(path) : -1;
    if (size < 0) return SetScriptError(context, interp, u"*** Error *** nfii: cannot find file ");
    return SetLongResult(interp, static_cast<long>(size / kIndexEntryBytes));
}

int RebuildInterpTxtIndex(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const[]) {
    TclContext& context = ContextOf(data);
    if (objc != 1)
        return SetScriptError(context, interp,
                              u"***Error*** RebuildInterpTxtIndex need no parameter ");
    Shared<InterpretationFileList> holder = ListHolder(context);
    if (!holder.HasSlot())
        return SetScriptError(context, interp, u"***Error*** No interpretation list files found ");
    if (!RebuildInterpretationIndexes(holder))
        return SetScriptError(context, interp, u"***Error*** Rebuild index return an error ");
    return SetEmptyResult(interp);
}

// Replaces Tcl's exit: a script may not end the program.
int Exit(ClientData, Tcl_Interp* interp, int, Tcl_Obj* const[]) {
    platform::ShowMessage(
        {},
        u"Direct call to exit function not allowed, please use destroy on the main window or "
        u"return",
        u"Error", platform::MessageIcon::Error);
    return SetEmptyResult(interp);
}

constexpr CommandRow kRows[] = {
    {"AstroIdStr2nTxt", AstroIdStr2nTxt},
    {"PutAstroTxt", PutAstroTxt},
    {"PutTxt", PutTxt},
    {"nfii", Nfii},
    {"exit", Exit},
    {"RebuildInterpTxtIndex", RebuildInterpTxtIndex},
};

}  // namespace

std::span<const CommandRow> OutputCommands() {
    return kRows;
}

}  // namespace kv
