#include "scripting/script_context.h"

#include <tcl.h>

#include <algorithm>
#include <cstring>

#include "reports/text_buffer.h"
#include "runtime/thread_table.h"
#include "scripting/tcl_text.h"
#include "settings/aspect_list.h"

namespace kv {

TclContext::TclContext(const ScriptReferences& references, TextBuffer* runOutput)
    : store(std::make_unique<ChartStore>()),
      owner(references.owner),
      threads(GetProcessThreadTable()),
      stars(references.stars),
      hinduAspects(references.hinduAspects),
      interpretations(references.interpretations),
      errorOutput(runOutput),
      output(runOutput) {
    // A copy straight from the live record: building the defaults first would read the
    // per-user settings for nothing.
    if (references.options)
        options = std::make_unique<OptionsRecord>(*references.options);
    else
        options = std::make_unique<OptionsRecord>();
    aspects = references.aspects.get();
}

TclContext::~TclContext() {
    if (store) store->DeleteAllCharts();
}

HoroscopeRecord* TclContext::CurrentChart() {
    if (!store || currentChart < 0) return nullptr;
    ChartStoreEntry* entry = store->GetEntry(currentChart);
    return entry != nullptr ? &entry->Chart() : nullptr;
}

int SetScriptError(TclContext& context, Tcl_Interp* interp, std::u16string_view message) {
    // The message may already live in the message buffer (commands build texts there).
    const size_t units = std::min<size_t>(message.size(), TclContext::kMessageUnits - 1);
    std::memmove(context.message, message.data(), units * sizeof(char16_t));
    std::fill(context.message + units, context.message + TclContext::kMessageUnits, u'\0');
    const std::u16string_view text(context.message, units);

    Tcl_Obj* result = NewTextObj(text);
    Tcl_SetObjResult(interp, result);
    if (context.errorOutput != nullptr && !text.empty()) context.errorOutput->Append(text);
    if (Tcl_Channel channel = Tcl_GetStdChannel(TCL_STDERR)) {
        // A failed write to a closed or broken stream is no failure of the command.
        Tcl_WriteObj(channel, result);
        if (context.debug) Tcl_Flush(channel);
    }
    return TCL_ERROR;
}

}  // namespace kv
