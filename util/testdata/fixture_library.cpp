// A small shared library for the dynamic-library tests; it links kvutil so that the
// program location can be asked from inside a shared library.
#include "util/code_page.h"
#include "util/directory_listing.h"

extern "C" __attribute__((visibility("default"))) int kv_fixture_answer() { return 42; }

extern "C" __attribute__((visibility("default"))) int kv_fixture_program_path(char16_t* out,
                                                                               int capacity) {
    kv::TextString path = kv::GetProgramPath();
    return kv::JoinPathBounded(kv::CopyBounded(out, u"", capacity), path.GetBuffer(), capacity) !=
           nullptr;
}
