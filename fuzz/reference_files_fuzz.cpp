// The reference data files of the tools: cities, daylight-saving periods, the country
// directory and stars. The first byte picks the file; each is loaded, sorted and saved.
#include "fuzz/fuzz_support.h"
#include "settings/city_file.h"
#include "settings/country_directory.h"
#include "settings/dst_correction.h"
#include "settings/star_list.h"

namespace {

template <class List>
void LoadSortSave(const std::u16string& path, const std::u16string& saved) {
    List list;
    if (!list.Load(path.c_str())) return;
    list.SortOnce();
    static_cast<void>(list.Save(saved.c_str()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string path = kv::fuzz::Scratch().Write("reference.kvr", kv::fuzz::Bytes(data + 1, size - 1));
    const std::u16string wide = kv::TextString::FromUtf8(path).GetBuffer();
    const std::u16string saved = kv::TextString::FromUtf8(path + ".saved").GetBuffer();
    switch (data[0] % 4) {
        case 0: LoadSortSave<kv::CityFile>(wide, saved); break;
        case 1: LoadSortSave<kv::DstCorrectionList>(wide, saved); break;
        case 2: LoadSortSave<kv::CountryDirectory>(wide, saved); break;
        default: LoadSortSave<kv::StarList>(wide, saved); break;
    }
    return 0;
}
