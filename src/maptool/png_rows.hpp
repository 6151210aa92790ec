// A PNG written row by row with libpng, so that a picture taller than memory allows can
// be written band by band.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct png_struct_def;
struct png_info_def;

class png_rows {
public:
    png_rows() = default;
    ~png_rows();
    png_rows(const png_rows&) = delete;
    png_rows& operator=(const png_rows&) = delete;

    // Starts an 8-bit RGB picture of width by height pixels on file.
    bool begin(std::FILE* file, int width, int height, std::string& reason);
    // One row of width pixels, three bytes each (red, green, blue).
    bool write_row(const std::uint8_t* rgb, std::string& reason);
    // After the last row.
    bool finish(std::string& reason);

private:
    png_struct_def* png_ = nullptr;
    png_info_def* info_ = nullptr;
    std::string error_; // libpng's message of the last failure
    static void on_error(png_struct_def* png, const char* message);
};
