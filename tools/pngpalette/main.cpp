// pngpalette IN.png OUT.png [--half]: a screenshot small enough for the docs.
#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <fstream>

#include <stb_image.h>

#include "PngPalette.h"

// Decodes the input, halves it if asked, reduces it to a palette and writes the encoded bytes in
// one go. The output is opened only after everything is encoded, so an input that cannot be read
// leaves an existing output file alone. A failed read or write returns 2.
int main(int argc, char** argv) {
    CLI::App app{"Writes a picture with at most 256 colours (optionally at half size) as an indexed PNG"};
    std::string in, out;
    bool half = false;
    app.add_option("in", in, "PNG to read")->required()->check(CLI::ExistingFile);
    app.add_option("out", out, "PNG to write")->required();
    app.add_flag("--half", half, "halve the width and height first");
    CLI11_PARSE(app, argc, argv);

    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(in.c_str(), &width, &height, &channels, 3);
    if (data == nullptr) {
        fmt::print(stderr, "pngpalette: {}: {}\n", in, stbi_failure_reason());
        return 2;
    }
    pngpalette::Rgb picture{width, height, {data, data + static_cast<std::size_t>(width) * height * 3}};
    stbi_image_free(data);
    // Halving comes first because it averages real colours, which palette indices cannot offer.
    if (half) picture = pngpalette::halve(picture);
    const auto bytes = pngpalette::encodePng(pngpalette::quantize(picture));
    std::ofstream file(out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open shows up here as well, since write does nothing on a failed stream.
    if (!file) {
        fmt::print(stderr, "pngpalette: cannot write {}\n", out);
        return 2;
    }
    return 0;
}
