/*
 * Decodes PNG and JPEG bytes into Cairo image surfaces and wraps them with a scale, so that sizes
 * are in points while the pixels stay whole. A name leads to a file, the file to its bytes and the
 * bytes to a decoder; a failure along the way ends in null. Variants either share the surface
 * through copyWith or draw a new one, and each Image gives back one surface reference when
 * destroyed. Code that reads pixels directly sees 32-bit words with premultiplied colour, alpha on
 * top, or an unused top byte for RGB24. The named cache is shared between threads under
 * cacheMutex.
 */
#include "platform/ui/Image.h"

#include <cstdio>
#include <cstring>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "platform/foundation/CacheCensus.h"

#include <jpeglib.h>
#include <png.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {

// A reading position in borrowed bytes, which must outlive the decoding.
struct ReadCursor {
    const Bytes* data;
    std::size_t pos;
};

cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length) {
    auto* c = static_cast<ReadCursor*>(closure);
    // A short read is an error, not a partial success, so a truncated file fails: at position 96
    // of 100 bytes, a request for 8 is refused and the position stays.
    if (c->pos + length > c->data->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, c->data->data() + c->pos, length);
    c->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    // Cairo hands the file over in pieces, in order, so appending rebuilds it.
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A picture names its own size: past 50 million pixels (a 200 MB surface, many
// times any screen or camera photo) it is not decoded, so a small file cannot
// take the phone's memory and seconds of decoding.
constexpr std::uint64_t kMaxPixels = 50'000'000;
// Multiplied in 64 bits, where two 32-bit sides cannot overflow. 8000 by 6000 is 48 million and
// passes; 8000 by 7000 is 56 million and does not.
bool fitsInMemory(std::uint64_t width, std::uint64_t height) { return width * height <= kMaxPixels; }

// The caller makes sure that four bytes exist from `at` on. 00 00 01 00 reads as 256.
std::uint32_t bigEndian32(const Bytes& data, std::size_t at) {
    return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 | std::uint32_t(data[at + 2]) << 8 |
           data[at + 3];
}

// mgr has to stay the first member: libjpeg knows only its address, and jpegErrorExit casts that
// back to the whole struct to find the jump point.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr cinfo) {
    // libjpeg may not return from here: jump back to the caller's set-up point.
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Plain buffers only between setjmp and the end: nothing with a destructor may
// be skipped by the jump.
cairo_surface_t* decodeJpeg(const Bytes& data) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    // Silences libjpeg's messages, which would go to stderr by default.
    err.mgr.output_message = [](j_common_ptr) {};
    // Volatile because both are set after setjmp: without it their values would be indeterminate
    // after the jump, and the cleanup could not tell what to free.
    cairo_surface_t* volatile surface = nullptr;
    unsigned char* volatile row = nullptr;
    jpeg_create_decompress(&cinfo);
    // The one cleanup for errors: reached from jpegErrorExit and from the two explicit jumps
    // below.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(row);
        if (surface) cairo_surface_destroy(surface);
        return nullptr;
    }
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    // The header has given the size, but the memory for the picture is not yet taken.
    if (!fitsInMemory(cinfo.image_width, cinfo.image_height)) std::longjmp(err.jump, 1);
    // Fixes three bytes a pixel for the row buffer and the loop below, grey pictures included.
    // libjpeg has no conversion from CMYK to RGB, so such a picture ends in the cleanup above.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    int w = static_cast<int>(cinfo.output_width);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, static_cast<int>(cinfo.output_height));
    // Cairo wants a flush before its pixels are touched directly and mark_dirty afterwards.
    cairo_surface_flush(surface);
    unsigned char* px = cairo_image_surface_get_data(surface);
    // In bytes, and possibly more than w * 4, so rows are found by stride and not by width.
    int stride = cairo_image_surface_get_stride(surface);
    row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * 3));
    // A size the surface cannot take (past its 32767 pixels a side, or no memory) is no picture.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || !row) std::longjmp(err.jump, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&cinfo, rows, 1);
        // Widens each three-byte pixel into one word: bytes 10 20 30 in hex become 0xFF102030.
        auto* dst = reinterpret_cast<uint32_t*>(px + y * stride);
        for (int x = 0; x < w; ++x)
            dst[x] = 0xFF000000u | (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
    }
    cairo_surface_mark_dirty(surface);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::free(row);
    return surface;
}

std::mutex cacheMutex;
// To be called with cacheMutex held, since the reference it returns is to the shared map.
std::map<std::string, std::shared_ptr<Image>>& namedStrong() {
    static std::map<std::string, std::shared_ptr<Image>> cache;
    // The bundle's pictures by name: kept for the run (as the phone keeps
    // them), at most the bundle's pictures in use, let go on a memory warning.
    [[maybe_unused]] static const bool enrolled = (CacheCensus::enrol("named images", [] {
        // Enrolling happens on first use, while the caller already holds this mutex, which is not
        // recursive. The callback may therefore be stored by enrol but not run there, or it would
        // lock against itself.
        std::lock_guard lock(cacheMutex);
        CacheSize size;
        for (const auto& [name, image] : cache)
            size.bytes += image->decodedBytes();
        size.entries = cache.size();
        return size;
    }), true);
    return cache;
}

}  // namespace

// Takes over one reference to the surface, without adding its own. A scale of zero or less becomes
// 1, so size() has something to divide by.
Image::Image(cairo_surface_t* surface, double scale) : surface_(surface), scale_(scale > 0 ? scale : 1) {}
Image::~Image() { cairo_surface_destroy(surface_); }

// Chooses the decoder by the leading bytes, whatever the file was called. Data that is neither PNG
// nor JPEG gives null.
std::shared_ptr<Image> Image::imageWithData(const Bytes& data, double scale) {
    if (data.size() >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') {
        // A PNG opens with 8 signature bytes, then a chunk length, the type at 12, the width at 16
        // and the height at 20, hence the 24. Reading them here refuses an oversized picture
        // before a surface is made. Data without this header goes on to Cairo, which decides.
        if (data.size() >= 24 && std::memcmp(data.data() + 12, "IHDR", 4) == 0 &&
            !fitsInMemory(bigEndian32(data, 16), bigEndian32(data, 20)))
            return nullptr;
        ReadCursor cur{&data, 0};
        cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &cur);
        // Cairo reports failure in the surface's status, not by returning null.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return nullptr;
        }
        return std::make_shared<Image>(s, scale);
    }
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        cairo_surface_t* s = decodeJpeg(data);
        return s ? std::make_shared<Image>(s, scale) : nullptr;
    }
    return nullptr;
}

std::shared_ptr<Image> Image::imageWithContentsOfFile(const std::filesystem::path& path) {
    auto data = Files::read(path);
    if (!data) return nullptr;
    std::string stem = path.stem().string();
    double scale = stem.ends_with("@3x") ? 3 : stem.ends_with("@2x") ? 2 : 1;
    return imageWithData(*data, scale);
}

std::shared_ptr<Image> Image::named(const std::string& name) {
    if (name.empty()) return nullptr;
    // Held through the decoding as well, so two threads asking for one name share a single Image;
    // requests for other names wait meanwhile.
    std::lock_guard lock(cacheMutex);
    auto& strong = namedStrong();
    if (auto it = strong.find(name); it != strong.end()) return it->second;
    auto dir = Files::resourcesDir();
    std::filesystem::path base(name);
    std::string ext = base.extension().string();
    std::string stem = ext.empty() ? name : name.substr(0, name.size() - ext.size());
    std::vector<std::string> candidates;
    for (const char* suffix : {"@2x", "@3x", ""}) {
        if (ext.empty()) {
            candidates.push_back(stem + suffix + ".png");
            candidates.push_back(stem + suffix + ".jpg");
        } else {
            candidates.push_back(stem + suffix + ext);
        }
    }
    for (const auto& c : candidates) {
        auto path = Files::safeJoin(dir, c);
        // A name that safeJoin gives no path for is passed over like a missing file.
        if (!path || !std::filesystem::exists(*path)) continue;
        // A file that exists but does not decode does not end the search; the next candidate gets
        // its turn.
        if (auto img = imageWithContentsOfFile(*path)) {
            img->name_ = name;
            // Filed under the name as asked, so "icon" and "icon.png" are separate entries. Misses
            // are not recorded: a later call looks at the files again.
            strong[name] = img;
            return img;
        }
    }
    return nullptr;
}

void Image::clearNamedCache() {
    std::lock_guard lock(cacheMutex);
    // Images still held elsewhere live on; the next request for the name decodes again and gives a
    // different object.
    namedStrong().clear();
}

std::shared_ptr<Image> Image::imageWithColor(const Color& color, Size size, double scale) {
    // The size is in points, rounded up to whole pixels with a minimum of one: 10.1 points at
    // scale 2 makes 21 pixels.
    int w = std::max(1, static_cast<int>(std::ceil(size.width * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(size.height * scale)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    // Writes the colour with its alpha as it is, replacing instead of blending.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return std::make_shared<Image>(s, scale);
}

int Image::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
std::size_t Image::decodedBytes() const {
    // Counts the stride, so row padding is included. Copies sharing one surface each report the
    // full amount.
    return std::size_t(cairo_image_surface_get_stride(surface_)) * std::size_t(pixelHeight());
}
int Image::pixelHeight() const { return cairo_image_surface_get_height(surface_); }
// Can be fractional: 41 pixels at scale 2 are 20.5 points.
Size Image::size() const { return {pixelWidth() / scale_, pixelHeight() / scale_}; }

Bytes Image::pngData() const {
    Bytes out;
    cairo_surface_write_to_png_stream(surface_, writeBytes, &out);
    return out;
}

bool Image::writePng(const std::filesystem::path& path) const { return Files::writeAtomically(path, pngData()); }

namespace {

void appendPng(png_structp png, png_bytep data, png_size_t length) {
    // The pointer given to png_set_write_fn comes back here; libpng delivers the file piece by
    // piece.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

}  // namespace

// Gives up some file size for speed, through the lowest compression level and a single row filter.
// Surfaces in other pixel formats go through pngData, and a libpng failure gives empty bytes.
Bytes Image::quickPngData() const {
    const cairo_format_t format = cairo_image_surface_get_format(surface_);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return pngData();
    const bool opaque = format == CAIRO_FORMAT_RGB24;
    const int w = pixelWidth(), h = pixelHeight();
    if (w <= 0 || h <= 0) return pngData();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    Bytes out;
    // Built before setjmp, as out is, so that a jump back passes over no constructor and both are
    // still destroyed on return.
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * (opaque ? 3 : 4));
    // libpng's errors return to this point. A failed info struct shares the cleanup.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendPng, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    // Each byte is stored as its difference from the same channel of the pixel to the left, with
    // no trying of other filters per row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    cairo_surface_flush(surface_);
    const unsigned char* px = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes, so the step to the row is made before the cast to 32-bit words.
        const auto* src = reinterpret_cast<const uint32_t*>(px + static_cast<std::ptrdiff_t>(y) * stride);
        unsigned char* dst = row.data();
        for (int x = 0; x < w; ++x) {
            const uint32_t p = src[x];
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (opaque) {
                *dst++ = static_cast<unsigned char>(r);
                *dst++ = static_cast<unsigned char>(g);
                *dst++ = static_cast<unsigned char>(b);
                // The top byte of an RGB24 word carries no meaning, so no alpha is read or
                // written.
                continue;
            }
            // Un-premultiplied as cairo's own writer does it, so that both
            // files read back as the same pixels.
            const unsigned a = p >> 24;
            // Nothing can be recovered at zero alpha, and dividing by it must be avoided.
            if (a == 0) {
                r = g = b = 0;
            } else if (a != 255) {
                // Half of alpha is added to round to nearest: a stored 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            *dst++ = static_cast<unsigned char>(r);
            *dst++ = static_cast<unsigned char>(g);
            *dst++ = static_cast<unsigned char>(b);
            *dst++ = static_cast<unsigned char>(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Encodes row by row into a buffer that libjpeg allocates and this method frees. An error gives
// empty bytes.
Bytes Image::jpegData(double quality) const {
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    int w = pixelWidth(), h = pixelHeight();
    unsigned char* row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * 3));
    jpeg_create_compress(&cinfo);
    // The row is allocated before this point and released on both ways out.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(row);
        std::free(buffer);
        return {};
    }
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality then
    // adjusts the tables made here.
    jpeg_set_defaults(&cinfo);
    // Quality runs from 0 to 1 and is clamped: 0.5 becomes 50, and 3 becomes 100.
    jpeg_set_quality(&cinfo, static_cast<int>(std::clamp(quality, 0.0, 1.0) * 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    cairo_surface_flush(surface_);
    const unsigned char* px = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    bool opaque = cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24;
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* src = reinterpret_cast<const uint32_t*>(px + cinfo.next_scanline * stride);
        for (int x = 0; x < w; ++x) {
            // JPEG has no alpha: composite over white.
            uint32_t p = src[x];
            // An RGB24 word has no meaningful top byte, so it counts as fully opaque.
            unsigned a = opaque ? 255 : p >> 24;
            // The colour is already multiplied by alpha, so white only fills the remainder: black
            // at alpha 128 becomes 0 + 127. A premultiplied channel is at most alpha, so the sum
            // stays within 255.
            row[x * 3] = static_cast<unsigned char>(((p >> 16) & 0xFF) + (255 - a));
            row[x * 3 + 1] = static_cast<unsigned char>(((p >> 8) & 0xFF) + (255 - a));
            row[x * 3 + 2] = static_cast<unsigned char>((p & 0xFF) + (255 - a));
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // buffer and size are final only after jpeg_finish_compress. The copy is made after that call,
    // the last that could jump, so no jump can skip its destructor.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(row);
    std::free(buffer);
    return out;
}

// Shares the pixels instead of copying them, which makes the variants below cheap. The known
// answer of isOneColour is not carried over, so a copy works it out again.
std::shared_ptr<Image> Image::copyWith() const {
    // The new Image will drop a reference of its own, so one is added for it.
    cairo_surface_reference(surface_);
    auto img = std::make_shared<Image>(surface_, scale_);
    img->capInsets_ = capInsets_;
    img->resizable_ = resizable_;
    img->mode_ = mode_;
    img->name_ = name_;
    return img;
}

std::shared_ptr<Image> Image::resizableImageWithCapInsets(EdgeInsets insets) const {
    auto img = copyWith();
    img->capInsets_ = insets;
    img->resizable_ = true;
    return img;
}

std::shared_ptr<Image> Image::stretchableImageWithLeftCapWidthTopCapHeight(int left, int top) const {
    Size s = size();
    // The phone's rule: one stretchable pixel right of the left cap, below the top cap.
    double right = left > 0 ? s.width - left - 1 : 0, bottom = top > 0 ? s.height - top - 1 : 0;
    // The order is top, left, bottom, right. An image 21 wide with left 10 gets right 10, leaving
    // one column to stretch; with left 0 there is no right cap and the full width stretches. A
    // left cap as wide as the image would give -1, raised to 0.
    return resizableImageWithCapInsets({double(top), double(left), std::max(0.0, bottom), std::max(0.0, right)});
}

std::shared_ptr<Image> Image::imageWithRenderingMode(ImageRenderingMode mode) const {
    auto img = copyWith();
    img->mode_ = mode;
    return img;
}

// Keeps only the picture's alpha and replaces its colours, so an opaque picture becomes a solid
// block. The alphas multiply: 0.5 through 0.5 gives 0.25. Insets carry over, so the result
// stretches alike; the name and rendering mode do not.
std::shared_ptr<Image> Image::imageWithTintColor(const Color& color) const {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth(), pixelHeight());
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    cairo_mask_surface(cr, surface_, 0, 0);
    cairo_destroy(cr);
    auto img = std::make_shared<Image>(s, scale_);
    img->capInsets_ = capInsets_;
    img->resizable_ = resizable_;
    return img;
}

std::shared_ptr<Image> Image::resizedTo(Size size) const {
    int w = std::max(1, static_cast<int>(std::lround(size.width * scale_)));
    int h = std::max(1, static_cast<int>(std::lround(size.height * scale_)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale_, scale_);
    // Drawn in points under the scale set above, so a resizable image keeps its caps here. The
    // result is a plain image with no insets, and an empty size leaves one transparent pixel.
    drawInRect(cr, {0, 0, size.width, size.height});
    cairo_destroy(cr);
    return std::make_shared<Image>(s, scale_);
}

Color Image::colorAtPixel(int x, int y) const {
    // Coordinates are in pixels, not points; outside the picture the answer is clear.
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return Color::clear();
    cairo_surface_flush(surface_);
    const unsigned char* px = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    uint32_t p = reinterpret_cast<const uint32_t*>(px + y * stride)[x];
    bool opaque = cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24;
    double a = opaque ? 1 : (p >> 24) / 255.0;
    if (a <= 0) return Color::clear();
    // Divides the premultiplied channels by alpha to get the colour itself: red 64 at alpha 128
    // gives 0.5.
    return {((p >> 16) & 0xFF) / 255.0 / a, ((p >> 8) & 0xFF) / 255.0 / a, (p & 0xFF) / 255.0 / a, a};
}

// Scans until the first difference and remembers the answer. A surface without readable pixels
// counts as one colour.
bool Image::isOneColour() const {
    if (oneColour_) return *oneColour_;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_), w = pixelWidth(), h = pixelHeight();
    const bool opaque = cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24;
    bool one = true;
    if (data && w > 0 && h > 0) {
        auto channel = [](uint32_t p, int shift) { return int((p >> shift) & 0xFF); };
        // Every pixel is held against this one and not against its neighbour, so a slow gradient
        // cannot pass by small steps. The channels are compared as stored, premultiplied.
        const uint32_t first = reinterpret_cast<const uint32_t*>(data)[0];
        // A few levels apart still read as one colour (a compressed flat picture).
        for (int y = 0; y < h && one; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + std::ptrdiff_t(y) * stride);
            for (int x = 0; x < w && one; ++x)
                for (int shift = opaque ? 16 : 24; shift >= 0 && one; shift -= 8)
                    one = std::abs(channel(row[x], shift) - channel(first, shift)) <= 3;
        }
    }
    oneColour_ = one;
    return one;
}

void Image::drawInRect(cairo_t* cr, const Rect& rect, double alpha) const {
    if (rect.isEmpty()) return;
    Size s = size();
    // Maps one source rectangle onto one target rectangle, both in points.
    auto piece = [&](double sx, double sy, double sw, double sh, double dx, double dy, double dw, double dh) {
        // Caps that leave no middle give a width of zero or below; skipping those also avoids
        // dividing by zero.
        if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
        cairo_save(cr);
        cairo_rectangle(cr, dx, dy, dw, dh);
        cairo_clip(cr);
        cairo_translate(cr, dx, dy);
        // From here one unit is one image pixel. An image 20 points wide at scale 2, drawn 40
        // wide, gets 40 / 20 / 2 = 1, its 40 pixels filling 40 units.
        cairo_scale(cr, dw / sw / scale_, dh / sh / scale_);
        // Shifts the surface, in pixels now, so that the piece's corner falls on the target's
        // corner; the clip hides the rest.
        cairo_set_source_surface(cr, surface_, -sx * scale_, -sy * scale_);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        // Smoothing at the picture's border repeats the edge pixels instead of mixing in
        // transparency, which would fade the edge.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    };
    if (!resizable_) {
        piece(0, 0, s.width, s.height, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    // Cuts the image into three columns and three rows: corners keep their size, edges stretch
    // along one axis, the centre along both.
    const EdgeInsets& c = capInsets_;
    double sx[3] = {0, c.left, s.width - c.right}, sw[3] = {c.left, s.width - c.left - c.right, c.right};
    double sy[3] = {0, c.top, s.height - c.bottom}, sh[3] = {c.top, s.height - c.top - c.bottom, c.bottom};
    // An image 21 wide with caps of 10, drawn 100 wide from 0, takes columns at 0, 10 and 11, of
    // widths 10, 1 and 10, and puts them at 0, 10 and 90, with widths 10, 80 and 10.
    double dx[3] = {rect.x(), rect.x() + c.left, rect.maxX() - c.right};
    double dw[3] = {c.left, rect.width() - c.left - c.right, c.right};
    double dy[3] = {rect.y(), rect.y() + c.top, rect.maxY() - c.bottom};
    double dh[3] = {c.top, rect.height() - c.top - c.bottom, c.bottom};
    // i walks the rows and j the columns, so the x arrays take j and the y arrays take i.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) piece(sx[j], sy[i], sw[j], sh[i], dx[j], dy[i], dw[j], dh[i]);
}

}  // namespace platform
