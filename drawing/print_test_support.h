#pragma once

// Printing without a print dialog, for the tests of the printouts (PrintToPdfFile with the
// printer's page set-up), and what poppler's tools read in the PDF files.

#include <wx/image.h>
#include <wx/print.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "drawing/print_page.h"
#include "drawing/printer.h"
#include "util/file_test_support.h"

namespace kv::test {

using kv::PrintRun;

inline PrintRun PrintToPdf(wxPrintout& printout, const TImprimante& printer,
                           const std::filesystem::path& path, int ppi, int first = 0,
                           int last = 0) {
    return PrintToPdfFile(printout, printer.PageSetupData().GetPrintData(), path, ppi, first, last);
}

// The number after "Pages:" in pdfinfo's report; 0 without one.
inline int PdfPages(const std::filesystem::path& path) {
    std::smatch m;
    const std::string info = RunCommand("pdfinfo " + Quoted(path));
    return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : 0;
}
inline std::string PdfPageSize(const std::filesystem::path& path) {
    std::smatch m;
    const std::string info = RunCommand("pdfinfo " + Quoted(path));
    return std::regex_search(info, m, std::regex(R"(Page size:\s+(.*))")) ? m[1].str() : "";
}
inline std::string PdfText(const std::filesystem::path& path, int page = 0) {
    const std::string pages =
        page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return RunCommand("pdftotext -layout" + pages + " " + Quoted(path) + " -");
}

// Every page of the PDF drawn by pdftoppm at 72 pixels an inch (one pixel a point) as
// <folder>/<name>-<n>.png; the pages' sizes in pixels, in order.
inline std::vector<wxSize> RenderPdfPages(const std::filesystem::path& pdf,
                                          const std::filesystem::path& folder,
                                          const std::string& name) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(name + "-", 0) == 0)
            std::filesystem::remove(entry);
    }
    RunCommand("pdftoppm -png -r 72 " + Quoted(pdf) + " " + Quoted(folder / name));
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind(name + "-", 0) == 0 && entry.path().extension() == ".png")
            pages.push_back(entry.path());
    }
    std::sort(pages.begin(), pages.end());
    std::vector<wxSize> sizes;
    for (const auto& page : pages) {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        wxImage image(page.string(), wxBITMAP_TYPE_PNG);
        sizes.push_back(image.IsOk() ? image.GetSize() : wxSize());
    }
    return sizes;
}

}  // namespace kv::test
