// The record lists of the private folder: aspects.kvr and interlist.kvr. The first byte
// picks the list; each is loaded, sorted, searched and saved.
#include "fuzz/fuzz_support.h"
#include "settings/aspect_list.h"
#include "settings/interpretation_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string path = kv::fuzz::Scratch().Write("list.kvr", kv::fuzz::Bytes(data + 1, size - 1));
    const std::u16string wide = kv::TextString::FromUtf8(path).GetBuffer();
    const std::u16string saved = kv::TextString::FromUtf8(path + ".saved").GetBuffer();
    if (data[0] % 2 == 0) {
        kv::AspectList list;
        if (!list.Load(wide.c_str())) return 0;
        list.Sort();
        for (int i = 0; i < list.GetCount(); ++i) static_cast<void>(list.GetAt(i)->GetName());
        static_cast<void>(list.Save(saved.c_str()));
    } else {
        kv::InterpretationFileList list;
        if (!list.Load(wide.c_str())) return 0;
        list.SortById();
        int index = 0;
        static_cast<void>(list.FindById(1, &index));
        static_cast<void>(list.Save(saved.c_str()));
    }
    return 0;
}
