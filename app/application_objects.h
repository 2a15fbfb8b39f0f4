#pragma once

// What the application object loads at start-up and owns until exit: the options record, the
// aspect, star, interpretation-file, script-menu and Hindu-aspect lists, the colour-square
// library, the chart store, the worker-thread table and the recent-files list. Windows and
// dialogs reach the record and the lists through the handles (util/shared.h) on the slots
// below, so that a list a dialog reloads is seen by all.

#include <memory>

#include "settings/interpretation_files.h"
#include "util/shared.h"
#include "util/text_string.h"

namespace kv {

struct OptionsRecord;
class AspectList;
class StarList;
class TclMenuList;
class HinduAspectList;
class ChartStore;
class ThreadTable;
class DerniersFic;
class DynamicLibrary;
class TImprimante;

inline constexpr char16_t kColourSquareLibrary[] = u"libtessil.so";

class ApplicationObjects {
  public:
    ApplicationObjects();
    ~ApplicationObjects();
    ApplicationObjects(const ApplicationObjects&) = delete;
    ApplicationObjects& operator=(const ApplicationObjects&) = delete;

    // The start-up steps, in order: first-run folders, options (a failure there ends the
    // process), the configured paths, the colour-square library from programFolder, the
    // ephemeris module, aspects, interpretation files and their check, script menu, stars,
    // chart store, help, Hindu aspects, thread table, recent files, printer. Every other
    // failure is shown in a box and start-up goes on.
    void Start(const TextString& programFolder);
    // Releases everything in the fixed order; also done by the destructor.
    void Release();

    Shared<OptionsRecord> OptionsHolder() { return &options_; }
    // Loads options.kvr into the options holder when it is empty; false when it stays empty.
    bool EnsureOptions();
    Shared<AspectList> AspectsHolder() { return &aspects_; }
    Shared<StarList> StarsHolder() { return &stars_; }
    Shared<InterpretationFileList> InterpretationHolder() { return &interpretation_; }
    Shared<TclMenuList> ScriptMenuHolder() { return &scriptMenu_; }
    Shared<HinduAspectList> HinduAspectsHolder() { return &hinduAspects_; }
    ChartStore* Store() { return store_.get(); }
    ThreadTable* Threads() { return threads_.get(); }
    DerniersFic* RecentFiles() { return recentFiles_.get(); }
    // The printer of every view's printout; null before Start.
    TImprimante* Printer() { return printer_.get(); }
    bool ColourSquareLoaded() const;

  private:
    void CheckInterpretationFiles();

    std::unique_ptr<OptionsRecord> options_;
    std::unique_ptr<AspectList> aspects_;
    std::unique_ptr<StarList> stars_;
    InterpretationFileHolder interpretation_;
    std::unique_ptr<TclMenuList> scriptMenu_;
    std::unique_ptr<HinduAspectList> hinduAspects_;
    std::unique_ptr<DynamicLibrary> colourSquare_;
    std::unique_ptr<ChartStore> store_;
    std::unique_ptr<ThreadTable> threads_;
    std::unique_ptr<DerniersFic> recentFiles_;
    std::unique_ptr<TImprimante> printer_;
    bool helpStarted_ = false;
};

}  // namespace kv
