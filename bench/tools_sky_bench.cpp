// The tools program's background picture, under a display (make the benchmark run under
// xvfb-run): the repaint after a resize stretches the picture to the new client size, a
// repaint at the same size only copies the stretched picture. The picture is a 1920 x 1080
// BMP made here; the target is a 1280 x 1024 client, as a full-screen window would have.

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <filesystem>
#include <random>

#include "bench/gui_bench_main.h"
#include "tools/sky_client_ui.h"

namespace {

std::filesystem::path g_picture;

void MakePicture() {
    wxImage image(1920, 1080);
    std::mt19937 noise(7);
    unsigned char* rgb = image.GetData();
    for (long i = 0; i < 1920L * 1080 * 3; ++i) rgb[i] = static_cast<unsigned char>(noise() & 0x3f);
    g_picture = std::filesystem::temp_directory_path() / "kv_bench_sky.bmp";
    image.SaveFile(g_picture.string(), wxBITMAP_TYPE_BMP);
}

// Each repaint finds a new size: the picture is stretched, then drawn.
void RepaintAfterResize(benchmark::State& state) {
    kv::SkyPicture picture(g_picture.string());
    wxBitmap window(1280, 1024);
    wxMemoryDC dc(window);
    int step = 0;
    for (auto _ : state) {
        const wxSize size(1280 - (step++ & 1), 1024);
        const wxBitmap* stretched = picture.At(size);
        if (stretched == nullptr) {
            state.SkipWithError("the picture does not load");
            return;
        }
        dc.DrawBitmap(*stretched, 0, 0);
    }
}
BENCHMARK(RepaintAfterResize)->Unit(benchmark::kMillisecond);

// The same size again: the stretched picture is only copied.
void RepaintAtTheSameSize(benchmark::State& state) {
    kv::SkyPicture picture(g_picture.string());
    wxBitmap window(1280, 1024);
    wxMemoryDC dc(window);
    picture.At(wxSize(1280, 1024));
    for (auto _ : state) dc.DrawBitmap(*picture.At(wxSize(1280, 1024)), 0, 0);
}
BENCHMARK(RepaintAtTheSameSize)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return kv::bench::RunGuiBenchmarks(argc, argv, MakePicture,
                                       [] { std::filesystem::remove(g_picture); });
}
