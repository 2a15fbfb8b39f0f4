// One drawing in two horizontal bands at once, on two threads. Each band is a cairo image
// surface whose device space is the target's, and whose rows start where the target's do, so
// that cairo rasterises every shape from the same row as in one pass; the joined bands are the
// pixels of one pass.

#include <cairo.h>
#include <wx/graphics.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <typeinfo>
#include <utility>

#include "drawing/canvas.h"
#include "drawing/canvas_native.h"

namespace kv {
namespace {

// The thread of the top bands, kept for the process: its Pango layouts stay cached from one
// drawing to the next as the drawing thread's do. Never destroyed, so exit does not wait on it.
class BandThread {
  public:
    static BandThread& Get() {
        static BandThread* thread = new BandThread;
        return *thread;
    }

    // Held by the caller of Start and Wait: one drawing at a time uses the thread.
    std::mutex& CallerLock() { return caller_; }

    // The share of the rows the top band draws (under the caller lock). A wheel's work is not
    // spread evenly over its rows: after each drawing the share moves toward the one that
    // would have given both bands the same time, the rows of each band taken as costing alike.
    double TopShare() const { return forcedShare_ ? *forcedShare_ : topShare_; }
    void ForceShare(std::optional<double> share) {
        forcedShare_ = share ? std::optional(std::clamp(*share, kMinShare, 1.0 - kMinShare))
                             : std::nullopt;
    }
    void Balance(std::chrono::duration<double> top, std::chrono::duration<double> bottom) {
        const double topRate = top.count() / topShare_;
        const double bottomRate = bottom.count() / (1.0 - topShare_);
        if (!(topRate > 0.0 && bottomRate > 0.0)) return;
        const double even = bottomRate / (topRate + bottomRate);
        // Halfway there: one drawing of another view or chart does not swing it.
        topShare_ = std::clamp(0.5 * (topShare_ + even), kMinShare, 1.0 - kMinShare);
    }

    void Start(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
        done_ = false;
        wake_.notify_one();
    }

    // The bottom band's surface, of the target's size, kept from one drawing to the next while
    // the size stays: it is neither allocated nor cleared again. The caller holds CallerLock.
    // Returns a new reference, or a surface in an error state.
    cairo_surface_t* BottomSurface(cairo_format_t format, int width, int height) {
        if (!bottom_ || cairo_image_surface_get_format(bottom_) != format ||
            cairo_image_surface_get_width(bottom_) != width ||
            cairo_image_surface_get_height(bottom_) != height) {
            if (bottom_) cairo_surface_destroy(bottom_);
            bottom_ = cairo_image_surface_create(format, width, height);
        }
        return cairo_surface_reference(bottom_);
    }

    // Rethrows what the job threw.
    void Wait() {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return done_; });
        if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    }

  private:
    static constexpr double kMinShare = 0.2;

    BandThread() {
        std::thread([this] { Loop(); }).detach();
    }

    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return static_cast<bool>(job_); });
                job = std::exchange(job_, nullptr);
            }
            std::exception_ptr error;
            try {
                job();
            } catch (...) {
                error = std::current_exception();
            }
            {
                std::lock_guard lock(mutex_);
                error_ = error;
                done_ = true;
            }
            finished_.notify_one();
        }
    }

    std::mutex caller_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::function<void()> job_;
    std::exception_ptr error_;
    bool done_ = true;
    double topShare_ = 0.5;
    std::optional<double> forcedShare_;
    cairo_surface_t* bottom_ = nullptr;
};

// Set on both threads while they draw bands: a drawing inside a band is not split again.
thread_local bool t_inBand = false;

class BandFlag {
  public:
    BandFlag() { t_inBand = true; }
    ~BandFlag() { t_inBand = false; }
    BandFlag(const BandFlag&) = delete;
    BandFlag& operator=(const BandFlag&) = delete;
};

// The rows of an image surface that covers its whole target, or none.
struct Rows {
    unsigned char* data;
    cairo_format_t format;
    int width;
    int height;
    int stride;
};

std::optional<Rows> SplittableRows(cairo_t* cr) {
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return std::nullopt;
    double dx = 0.0, dy = 0.0, sx = 1.0, sy = 1.0;
    cairo_surface_get_device_offset(target, &dx, &dy);
    cairo_surface_get_device_scale(target, &sx, &sy);
    if (dx != 0.0 || dy != 0.0 || sx != 1.0 || sy != 1.0) return std::nullopt;
    const Rows rows{nullptr, format, cairo_image_surface_get_width(target),
                    cairo_image_surface_get_height(target), cairo_image_surface_get_stride(target)};
    if (rows.width < 1 || rows.height < 2) return std::nullopt;
    // A clip would have to be copied to the bands: only the unclipped target is split.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    if (x1 > 0.0 || y1 > 0.0 || x2 < rows.width || y2 < rows.height) return std::nullopt;
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    if (data == nullptr) return std::nullopt;
    Rows out = rows;
    out.data = data;
    return out;
}

// An image surface's data addressed by the target's rows: its first row is the target's row top.
struct RowSpan {
    unsigned char* data;
    int stride;
    int top;

    unsigned char* Row(int y) const { return data + static_cast<ptrdiff_t>(y - top) * stride; }
};

// Copies the target's rows [first, end), rowBytes bytes of each, from one surface to the other.
void CopyRows(const RowSpan& to, const RowSpan& from, int first, int end, size_t rowBytes) {
    for (int y = first; y < end; ++y) std::memcpy(to.Row(y), from.Row(y), rowBytes);
}

}  // namespace

void Canvas::SetBandShareForTesting(std::optional<double> topShare) {
    BandThread& thread = BandThread::Get();
    std::lock_guard caller(thread.CallerLock());
    thread.ForceShare(topShare);
}

std::pair<double, double> Canvas::DeviceRows(const Path& path, double reach) const {
    cairo_matrix_t m;
    cairo_get_matrix(Native(), &m);
    double top = std::numeric_limits<double>::infinity();
    double bottom = -top;
    for (const Path::Element& e : path.Elements()) {
        const int points = e.op == Path::Op::Curve ? 3 : e.op == Path::Op::Close ? 0 : 1;
        for (int i = 0; i < points; ++i) {
            // A curve lies within the hull of its control points.
            const double y = m.yx * e.p[i].x + m.yy * e.p[i].y + m.y0;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    const double margin = reach * std::hypot(m.yx, m.yy);
    return {top - margin, bottom + margin};
}

bool Canvas::OutsideBand(const Path& path, double reach) const {
    // Two device pixels beyond the shape's geometry hold whatever antialiasing and the grid
    // snapping add.
    constexpr double kSlack = 2.0;
    const auto [top, bottom] = DeviceRows(path, reach);
    return bottom + kSlack < bandRows_->first || top - kSlack >= bandRows_->second;
}

// cairo rasterises a mesh pattern from the corner of the operation's extents, which a band's
// surface cuts where one pass would not: the low bits of the patch coordinates, and a pixel
// now and then, would differ. A painting that runs past the band's surface is done on a
// surface of all the target's rows it spans, holding the band's pixels; its extents are then
// those of one pass, and the band's rows are copied back.
bool Canvas::PaintClippedAsOnePass(const Path& path, cairo_pattern_t* source) {
    if (!bandRows_) return false;
    cairo_t* cr = Native();
    cairo_surface_t* band = cairo_get_target(cr);
    double offsetX = 0.0, offsetY = 0.0;
    cairo_surface_get_device_offset(band, &offsetX, &offsetY);
    const int surfaceTop = static_cast<int>(-offsetY);
    const int surfaceBottom = surfaceTop + cairo_image_surface_get_height(band);
    const auto [top, bottom] = DeviceRows(path, 0.0);
    const int first = std::max(0, static_cast<int>(std::floor(top)) - 2);
    const int last = std::min(targetHeight_, static_cast<int>(std::ceil(bottom)) + 2);
    if (first >= last || (first >= surfaceTop && last <= surfaceBottom)) return false;

    const cairo_format_t format = cairo_image_surface_get_format(band);
    const int width = cairo_image_surface_get_width(band);
    cairo_surface_t* spanned = cairo_image_surface_create(format, width, last - first);
    if (cairo_surface_status(spanned) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(spanned);
        status_ = Status::OutOfMemory;
        return true;
    }
    cairo_surface_flush(band);
    const RowSpan bandRows{cairo_image_surface_get_data(band), cairo_image_surface_get_stride(band),
                           surfaceTop};
    const RowSpan spannedRows{cairo_image_surface_get_data(spanned),
                              cairo_image_surface_get_stride(spanned), first};
    const int shared = std::max(first, surfaceTop), sharedEnd = std::min(last, surfaceBottom);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    CopyRows(spannedRows, bandRows, shared, sharedEnd, rowBytes);
    cairo_surface_mark_dirty(spanned);
    cairo_surface_set_device_offset(spanned, 0.0, -first);

    cairo_t* paint = cairo_create(spanned);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_set_matrix(paint, &matrix);
    cairo_set_antialias(paint, cairo_get_antialias(cr));
    cairo_set_tolerance(paint, cairo_get_tolerance(cr));
    cairo_set_operator(paint, cairo_get_operator(cr));
    SetCairoPath(paint, path);
    cairo_set_fill_rule(paint, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(paint);
    cairo_set_source(paint, source);
    cairo_paint(paint);
    if (cairo_status(paint) != CAIRO_STATUS_SUCCESS) status_ = Status::GenericError;
    cairo_destroy(paint);
    cairo_surface_flush(spanned);
    CopyRows(bandRows, spannedRows, shared, sharedEnd, rowBytes);
    cairo_surface_mark_dirty(band);
    cairo_surface_destroy(spanned);
    return true;
}

void Canvas::DrawInBands(const std::function<void(Canvas& canvas, int band)>& draw) {
    cairo_t* cr = Native();
    // A derived canvas sees every call made on it (a test's records the texts): it is not split.
    const bool splittable = !t_inBand && typeid(*this) == typeid(Canvas);
    std::optional<Rows> rows = splittable ? SplittableRows(cr) : std::nullopt;
    BandThread& thread = BandThread::Get();
    std::unique_lock caller(thread.CallerLock(), std::defer_lock);
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    if (!rows || renderer == nullptr || !caller.try_lock()) {
        draw(*this, 0);
        return;
    }

    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_font_options_t* fontOptions = cairo_font_options_create();
    cairo_get_font_options(cr, fontOptions);
    struct Band {
        cairo_t* cr = nullptr;
        std::unique_ptr<Canvas> canvas;
    };
    // cairo's fast antialiasing rasterises a shape from the first row of the surface it covers,
    // and may shade a surface's last row differently where a shape runs on past it: a band
    // surface cut across a shape can differ from one pass near the cut. So the bottom band draws
    // on a surface of all the target's rows, of which its own are copied in and back; the top
    // band draws into the target from its first row, and kOverlap rows past the split, which the
    // bottom band's rows then replace.
    constexpr int kOverlap = 16;
    const int split =
        std::clamp(static_cast<int>(rows->height * thread.TopShare()), 1, rows->height - 1);
    cairo_surface_t* surfaces[2] = {
        cairo_image_surface_create_for_data(rows->data, rows->format, rows->width,
                                            std::min(rows->height, split + kOverlap), rows->stride),
        thread.BottomSurface(rows->format, rows->width, rows->height)};
    Band bands[2];
    bool made = cairo_surface_status(surfaces[1]) == CAIRO_STATUS_SUCCESS;
    const RowSpan targetRows{rows->data, rows->stride, 0};
    const RowSpan privateRows{cairo_image_surface_get_data(surfaces[1]),
                              cairo_image_surface_get_stride(surfaces[1]), 0};
    const size_t rowBytes = static_cast<size_t>(rows->width) * 4;
    if (made) {
        CopyRows(privateRows, targetRows, split, rows->height, rowBytes);
        cairo_surface_mark_dirty(surfaces[1]);
    }
    for (int i = 0; i < 2; ++i) {
        bands[i].cr = cairo_create(surfaces[i]);
        cairo_surface_destroy(surfaces[i]);
        cairo_t* band = bands[i].cr;
        cairo_set_operator(band, cairo_get_operator(cr));
        cairo_set_tolerance(band, cairo_get_tolerance(cr));
        cairo_set_font_options(band, fontOptions);
        std::unique_ptr<wxGraphicsContext> context(renderer->CreateContextFromNativeContext(band));
        if (cairo_status(band) != CAIRO_STATUS_SUCCESS || !context) {
            made = false;
            continue;
        }
        bands[i].canvas = std::make_unique<Canvas>(std::move(context), pixelsPerInch_);
        Canvas& canvas = *bands[i].canvas;
        canvas.SetSmoothingMode(smoothingMode_);
        std::copy(std::begin(initialMatrix_), std::end(initialMatrix_), canvas.initialMatrix_);
        cairo_set_matrix(band, &matrix);
        canvas.bandRows_ = i == 0 ? std::pair<double, double>(0.0, split)
                                  : std::pair<double, double>(split, rows->height);
        canvas.targetHeight_ = rows->height;
    }
    cairo_font_options_destroy(fontOptions);

    if (made) {
        using Clock = std::chrono::steady_clock;
        Clock::duration topTime{}, bottomTime{};
        thread.Start([&draw, &bands, &topTime] {
            BandFlag flag;
            const Clock::time_point start = Clock::now();
            draw(*bands[0].canvas, 0);
            topTime = Clock::now() - start;
        });
        std::exception_ptr error;
        try {
            BandFlag flag;
            const Clock::time_point start = Clock::now();
            draw(*bands[1].canvas, 1);
            bottomTime = Clock::now() - start;
        } catch (...) {
            error = std::current_exception();
        }
        try {
            thread.Wait();
        } catch (...) {
            if (!error) error = std::current_exception();
        }
        if (!error) thread.Balance(topTime, bottomTime);
        for (const Band& band : bands) {
            if (band.canvas->LastStatus() != Status::Ok) status_ = band.canvas->LastStatus();
        }
        cairo_surface_flush(cairo_get_target(bands[1].cr));
        CopyRows(targetRows, privateRows, split, rows->height, rowBytes);
        for (Band& band : bands) {
            band.canvas.reset();
            cairo_destroy(band.cr);
        }
        cairo_surface_mark_dirty(cairo_get_target(cr));
        if (error) std::rethrow_exception(error);
        return;
    }
    for (Band& band : bands) {
        band.canvas.reset();
        cairo_destroy(band.cr);
    }
    caller.unlock();
    draw(*this, 0);
}

}  // namespace kv
