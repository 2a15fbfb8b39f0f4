// The script menu, menu_tcl_tk.ini.
#include "fuzz/fuzz_support.h"
#include "settings/script_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path =
        kv::fuzz::Scratch().Write("menu_tcl_tk.ini", kv::fuzz::Bytes(data, size));
    // LoadScriptMenu fills menu and error through these pointers, and both are dropped at return.
    std::unique_ptr<kv::TclMenuList> menu;
    kv::TextString error;
    // Whether the menu loads is ignored, so the run only requires that reading any bytes returns.
    static_cast<void>(kv::LoadScriptMenu(&menu, kv::TextString::FromUtf8(path).GetBuffer(), &error));
    return 0;
}
