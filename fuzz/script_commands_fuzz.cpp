// The script commands' arguments: the first byte names one of the 126 commands, the rest is
// its words, one a line. Each call, in a run whose current chart is computed, gives a Tcl
// error or a result; the command is called with the words as they are, not parsed as a
// script.
#include <tcl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "chart/ephemeris_binding.h"
#include "chart/hindu_aspects.h"
#include "chart/horoscope_record.h"
#include "fuzz/settings_support.h"
#include "platform/message_port.h"
#include "reports/text_buffer.h"
#include "runtime/thread_table.h"
#include "scripting/command_table.h"
#include "scripting/script_context.h"
#include "scripting/script_host.h"
#include "scripting/tcl_text.h"
#include "settings/aspect_list.h"
#include "settings/star_list.h"
#include "util/code_page.h"
#include "util/shared.h"

namespace {

// Boxes of the commands are answered with their first button and shown nowhere.
class SilentMessages final : public kv::platform::MessagePort {
  public:
    kv::platform::MessageAnswer Show(const kv::platform::MessageRequest&) override {
        return kv::platform::MessageAnswer::Ok;
    }
};

// What every run shares, made once: the application's lists and a computed chart of Paris
// (none when the low-precision module cannot be bound).
// The settings and the silent port come before the options, whose defaults read them.
struct Quiet {
    Quiet() {
        kv::fuzz::PrepareSettings();
        kv::platform::SetMessagePort(&messages);
    }
    SilentMessages messages;
};

struct Application : Quiet {
    Application() {
        kv::SetProcessThreadTable(&threads);
        kv::MakeDefaultAspects(aspects.get());
        aspects->Sort();
        kv::FixedStar sirius;
        sirius.valid = 1;
        sirius.number = 1;
        kv::CopyBounded(sirius.name, u"Sirius", kv::FixedStar::kNameUnits);
        sirius.rightAscension = kv::AngleValue(6.752, kv::AngleUnit::Hours);
        sirius.declination = kv::AngleValue(-16.716, kv::AngleUnit::Degrees);
        sirius.properMotionRa = kv::AngleValue(-3.7e-5, kv::AngleUnit::Hours);
        sirius.properMotionDec = kv::AngleValue(-3.4e-4, kv::AngleUnit::Degrees);
        sirius.epoch = kv::DateTime(2000, 1, 1, 12, 0, 0.0);
        stars->Append(sirius);
        references.options = &options;
        references.aspects = &aspects;
        references.hinduAspects = &hinduAspects;
        references.stars = &stars;
        references.interpretations = &interpretationsPointer;

        kv::EphemerisSettings module;
        module.SetModuleKind(kv::EphemerisModuleKind::LowPrecision);
        char16_t error[kv::kModuleErrorUnits] = {};
        if (!kv::LoadEphemerisModuleFrom(kv::TextString::FromUtf8(KV_BIN_DIR), module, error))
            return;
        kv::Person person;
        person.SetLastName(u"Durand");
        person.SetFirstName(u"Élise");
        person.SetAka(u"");
        kv::BirthPlace place;
        place.SetCity(u"Paris");
        place.SetLongitude(kv::AngleValue(2.35, kv::AngleUnit::Degrees, kv::AngleKind::EastWest));
        static_cast<void>(place.SetLatitude(
            kv::AngleValue(48.85, kv::AngleUnit::Degrees, kv::AngleKind::NorthSouth)));
        chart = kv::HoroscopeRecord::Create();
        if (!chart->SetDataAndCompute(
                {person, place, kv::TextString(u"Île-de-France"), kv::TextString(u"France"),
                 kv::DateTime(2000, 1, 1, 12, 0, 0.0), kv::DateTime(2000, 1, 1, 13, 0, 0.0),
                 kv::RoddenRating(3)},
                kv::InitialDates::kReplace, *options, {}, &threads))
            chart.reset();
    }

    kv::ThreadTable threads;
    std::unique_ptr<kv::OptionsRecord> options = std::make_unique<kv::OptionsRecord>();

    std::unique_ptr<kv::AspectList> aspects = std::make_unique<kv::AspectList>();
    std::unique_ptr<kv::HinduAspectList> hinduAspects = kv::CreateDefaultHinduAspects();
    std::unique_ptr<kv::StarList> stars = std::make_unique<kv::StarList>();
    kv::InterpretationFileHolder interpretations;
    kv::Shared<kv::InterpretationFileList> interpretationsPointer = &interpretations;
    kv::ScriptReferences references;
    std::unique_ptr<kv::HoroscopeRecord> chart;
};

// One run for every call, set back before each: its store holds a fresh copy of the chart,
// its options are the application's, its output is empty. (A run made for each call would
// spend its time starting Tcl.)
struct Run {
    explicit Run(const Application& application) : context(application.references, &output) {
        if (!kv::CreateScriptInterp(context, &interp)) std::abort();
    }
    void Reset(const Application& application) {
        context.store->DeleteAllCharts();
        context.currentChart = application.chart == nullptr
                                   ? -1
                                   : context.store->AddChart(*application.chart, 0, kv::TextString(u""));
        *context.options = *application.options;
        context.debug = false;
        static_cast<void>(output.Clear());  // an empty buffer stays usable
        Tcl_ResetResult(interp);
    }
    kv::TextBuffer output;
    kv::TclContext context;
    Tcl_Interp* interp = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Application application;
    static Run run(application);
    if (size == 0) return 0;
    const char* name = kv::ScriptCommandNames()[data[0] % kv::kScriptCommandCount];
    std::vector<Tcl_Obj*> words{Tcl_NewStringObj(name, -1)};
    const std::string_view rest = kv::fuzz::Bytes(data + 1, size - 1);
    for (size_t start = 0; !rest.empty() && start <= rest.size();) {
        const size_t end = std::min(rest.find('\n', start), rest.size());
        words.push_back(kv::NewTextObj(kv::Utf8ToUtf16(rest.substr(start, end - start))));
        start = end + 1;
    }

    run.Reset(application);
    for (Tcl_Obj* word : words) Tcl_IncrRefCount(word);
    const int code =
        Tcl_EvalObjv(run.interp, static_cast<int>(words.size()), words.data(), TCL_EVAL_GLOBAL);
    for (Tcl_Obj* word : words) Tcl_DecrRefCount(word);
    if (code != TCL_OK && code != TCL_ERROR) std::abort();
    return 0;
}
