// libpng's sequential writer, its errors turned into reasons through setjmp.
#include "maptool/png_rows.hpp"

#include <png.h>

#include <cerrno>
#include <cstring>

namespace {

// fwrite with the system's reason on a short write (libpng's own says "Write Error").
void write_data(png_structp png, png_bytep data, png_size_t length) {
    std::FILE* file = static_cast<std::FILE*>(png_get_io_ptr(png));
    errno = 0;
    if (std::fwrite(data, 1, length, file) != length)
        png_error(png, errno ? std::strerror(errno) : "could not write the file");
}

void flush_data(png_structp png) {
    std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png)));
}

} // namespace

png_rows::~png_rows() {
    if (png_)
        png_destroy_write_struct(&png_, &info_);
}

void png_rows::on_error(png_structp png, png_const_charp message) {
    static_cast<png_rows*>(png_get_error_ptr(png))->error_ = message;
    png_longjmp(png, 1);
}

bool png_rows::begin(std::FILE* file, int width, int height, std::string& reason) {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, on_error, nullptr);
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
    if (!info_) {
        reason = "out of memory for the PNG writer";
        return false;
    }
    if (setjmp(png_jmpbuf(png_))) {
        reason = error_;
        return false;
    }
    png_set_write_fn(png_, file, write_data, flush_data);
    // The fastest compression: a whole map at 32 pixels a tile is a billion pixels.
    png_set_compression_level(png_, 1);
    png_set_IHDR(png_, info_, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png_, info_);
    return true;
}

bool png_rows::write_row(const std::uint8_t* rgb, std::string& reason) {
    if (setjmp(png_jmpbuf(png_))) {
        reason = error_;
        return false;
    }
    png_write_row(png_, rgb);
    return true;
}

bool png_rows::finish(std::string& reason) {
    if (setjmp(png_jmpbuf(png_))) {
        reason = error_;
        return false;
    }
    png_write_end(png_, nullptr);
    return true;
}
