#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ephemeris/jpl/jpl_bodies.h"
#include "ephemeris/jpl/jpl_header.h"

namespace kv::jpl {

// x, y, z and their daily rates. Positions in km (or AU), angles in radians, TT-TDB in
// seconds; quantities with fewer components leave the others 0.
using JplState = std::array<double, 6>;

// A JPL binary ephemeris file opened for reading. The header is checked when the file is
// opened; records are read on demand and the last few are kept, so evaluating every body
// at one instant reads one record.
class JplFile {
public:
    JplFile() = default;
    ~JplFile();
    JplFile(const JplFile&) = delete;
    JplFile& operator=(const JplFile&) = delete;

    // Opens and checks `path` (UTF-8). On failure the object is closed, `error` says why
    // and the header of a file opened before is kept.
    [[nodiscard]] bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    const JplHeader& Header() const { return header_; }
    std::span<const double> Constants() const { return constants_; }
    bool Swapped() const { return swapped_; }
    int RecordDoubles() const { return recordDoubles_; }
    int64_t RecordCount() const { return recordCount_; }
    double Constant(std::string_view name) const {
        return FindJplConstant(name, header_, constants_);
    }

    // One quantity of the file at `jd` (TDB), as stored: planets, Sun and the Earth-Moon
    // barycentre from the solar-system barycentre, the Moon from the Earth. `jd` may be
    // anywhere in [startJd, endJd], the end day included.
    bool EvaluateBlock(double jd, BodyNumber body, JplState& out, std::string& error);

    // `target` relative to `centre` at `jd` (TDB); the Earth and the Moon are derived from
    // the barycentre and the geocentric Moon. With `inAU`, positions in AU and AU/day.
    // Outputs are plus infinity on failure.
    bool ComputeState(double jd, BodyNumber target, BodyNumber centre, bool inAU,
                      JplState& out, std::string& error);

    // Records read from disk since the file was opened.
    uint64_t RecordReads() const { return recordReads_; }

private:
    struct CachedRecord {
        int64_t index = -1;
        std::vector<double> values;
    };
    static constexpr int kCachedRecords = 4;

    const double* Record(int64_t index, std::string& error);
    [[nodiscard]] bool ReadAt(uint64_t offset, void* buffer, std::size_t bytes,
                              std::size_t& got) const;

    int fd_ = -1;
    JplHeader header_{};
    std::vector<double> constants_;
    bool swapped_ = false;
    int recordDoubles_ = 0;
    int64_t recordCount_ = 0;
    double au_ = 0.0;
    double emrat_ = 0.0;
    std::array<CachedRecord, kCachedRecords> cache_;
    int nextSlot_ = 0;
    uint64_t recordReads_ = 0;
};

}  // namespace kv::jpl
