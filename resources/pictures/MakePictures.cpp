// Draws the shell's bitmaps and icons as 16-colour BMP files:
//   MakePictures <output directory>
// VORLogo 398x279, VORLogotext 605x35, VORTAIcon 32x32 and qmark 32x32.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The standard 16-colour palette, as (r, g, b).
const std::uint8_t kPalette[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},  {0, 0, 128},     {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},     {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
// Each value is an index into kPalette and must stay below 16, because writeBmp stores a pixel in
// four bits.
enum Colour : std::uint8_t {
    Black = 0, DarkBlue = 4, DarkCyan = 6, Grey = 7, DarkGrey = 8, Yellow = 11, Blue = 12, Cyan = 14, White = 15,
    DarkYellow = 3,
};

// One palette index per byte, row by row from the top; a new picture is all black.
struct Picture {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), Black) {}
    // Points outside the picture are dropped, so the drawing functions need no clipping of their
    // own.
    void set(int x, int y, std::uint8_t c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<std::size_t>(y * width + x)] = c;
    }
};

// BMP numbers are little-endian; writing byte by byte keeps the files the same on any host.
void put16(std::FILE* f, unsigned v) { std::fputc(v & 0xFF, f); std::fputc((v >> 8) & 0xFF, f); }
void put32(std::FILE* f, unsigned v) { put16(f, v & 0xFFFF); put16(f, v >> 16); }

// Writes an uncompressed BMP with four bits per pixel: file header, info header, palette, then the
// rows.
bool writeBmp(const Picture& p, const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // Two pixels share a byte and BMP rows are padded to four bytes: width 605 needs 303 bytes and
    // takes 304.
    const unsigned rowBytes = ((static_cast<unsigned>(p.width) + 1) / 2 + 3) & ~3u;
    // The 14-byte file header, the 40-byte info header and 16 palette entries of 4 bytes put the
    // pixels at offset 118.
    const unsigned dataOffset = 14 + 40 + 16 * 4;
    const unsigned size = dataOffset + rowBytes * static_cast<unsigned>(p.height);
    std::fputs("BM", f);
    put32(f, size); put32(f, 0); put32(f, dataOffset);
    put32(f, 40); put32(f, static_cast<unsigned>(p.width)); put32(f, static_cast<unsigned>(p.height));
    // One plane, four bits per pixel, no compression, then the size of the pixel data.
    put16(f, 1); put16(f, 4); put32(f, 0); put32(f, rowBytes * static_cast<unsigned>(p.height));
    put32(f, 2835); put32(f, 2835); put32(f, 16); put32(f, 16);
    for (const auto& c : kPalette) {
        // BMP palette entries run blue, green, red and a zero byte, the reverse of kPalette's
        // order.
        std::fputc(c[2], f); std::fputc(c[1], f); std::fputc(c[0], f); std::fputc(0, f);
    }
    std::vector<std::uint8_t> row(rowBytes);
    // A positive height in the header means the bottom row comes first.
    for (int y = p.height - 1; y >= 0; --y) {
        // The row buffer is reused and pixels are ORed into it, so it must be cleared each time.
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t c = p.pixels[static_cast<std::size_t>(y * p.width + x)];
            // The left pixel of a pair takes the high four bits: colours 11 and 3 give 0xB3.
            row[static_cast<std::size_t>(x / 2)] |= (x % 2 == 0) ? static_cast<std::uint8_t>(c << 4) : c;
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

// A vortex: spiral arms in bands of blue to white, fading toward the rim.
void drawVortex(Picture& p, double cx, double cy, double radius, double turns)
{
    const std::uint8_t bands[] = {DarkBlue, Blue, DarkCyan, Cyan, White, Cyan, Blue};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const double dx = x - cx;
            // Stretching the vertical distance flattens the circle into an ellipse.
            const double dy = (y - cy) * 1.15;
            const double r = std::sqrt(dx * dx + dy * dy);
            // Leaves a hole in the middle, which also keeps r = 0 away from the logarithm below.
            if (r > radius || r < radius * 0.07)
                continue;
            const double angle = std::atan2(dy, dx);
            // One full turn adds 3 to the phase, which makes three arms. The jump of atan2 from pi
            // to -pi changes it by exactly 3, so the fraction shows no seam. The logarithm twists
            // the arms with distance, more strongly for larger turns.
            const double phase = angle * 3.0 / (2 * M_PI) + std::log(r / radius) * turns;
            const double frac = phase - std::floor(phase);
            // In the outer fifth, the last 28 percent of each cycle stays undrawn, so the arms
            // separate toward the rim.
            if (frac > 0.72 && r > radius * 0.8)
                continue;
            // A fraction of 0.5 gives index 3, Cyan. The remainder catches a fraction that rounds
            // up to 1, which would index past the end.
            p.set(x, y, bands[static_cast<int>(frac * 7) % 7]);
        }
    }
}

// 5x7 glyphs for the few characters the pictures need.
const char* glyph(char c)
{
    // Each string is 7 rows of 5 cells, top row first, and must have all 35 characters because
    // drawText indexes it without a check. Characters not listed, such as the space, come out
    // blank.
    switch (c) {
    case 'V': return "10001100011000110001100010101000100";
    case 'O': return "01110100011000110001100011000101110";
    case 'R': return "11110100011000111110101001001010001";
    case 'T': return "11111001000010000100001000010000100";
    case 'A': return "01110100011000111111100011000110001";
    case 'L': return "10000100001000010000100001000011111";
    case 'I': return "01110001000010000100001000010001110";
    case 'S': return "01111100001000001110000010000111110";
    case 'F': return "11111100001000011110100001000010000";
    case 'P': return "11110100011000111110100001000010000";
    case 'G': return "01110100011000010111100011000101110";
    case '?': return "01110100010000100010001000000000100";
    default: return "00000000000000000000000000000000000";
    }
}

void drawText(Picture& p, const std::string& text, int x, int y, int scale, std::uint8_t colour, std::uint8_t shade)
{
    for (char c : text) {
        const char* bits = glyph(c);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (bits[row * 5 + col] == '1')
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx) {
                            // The shadow falls two pixels right and down, on places the loops
                            // reach later, so letter pixels drawn there cover it.
                            p.set(x + col * scale + sx + 2, y + row * scale + sy + 2, shade);
                            p.set(x + col * scale + sx, y + row * scale + sy, colour);
                        }
        // Five columns and one blank column, so scale 4 advances 24 pixels.
        x += 6 * scale;
    }
}

// Here cx is the middle column and cy the top row of the body; the shackle rises above cy.
void drawPadlock(Picture& p, int cx, int cy, int size)
{
    const int half = size / 2;
    for (int y = cy; y < cy + size; ++y)
        for (int x = cx - half; x <= cx + half; ++x)
            p.set(x, y, (y - cy) % 4 == 0 ? DarkYellow : Yellow);
    for (int a = 0; a <= 180; ++a) {
        const double t = a * M_PI / 180;
        // Nested arcs thicken the shackle inward: size 44 gives 8 arcs with radii from 16.5 down
        // to 9.5.
        for (int w = 0; w < size / 6 + 1; ++w) {
            const double r = half * 0.75 - w;
            p.set(cx + static_cast<int>(std::lround(r * std::cos(t))), cy - static_cast<int>(std::lround(r * std::sin(t))), Grey);
        }
    }
    // The keyhole goes over the finished body: a slot down the middle third, widened by a pixel on
    // each side at its top.
    for (int y = cy + size / 3; y < cy + size * 2 / 3 + 1; ++y)
        p.set(cx, y, Black);
    p.set(cx - 1, cy + size / 3, Black);
    p.set(cx + 1, cy + size / 3, Black);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];

    // Each vortex stays whole inside its picture: its height is its radius / 1.15 each way.
    Picture logo(398, 279);
    drawVortex(logo, 198.5, 139, 152, 1.6);
    // Drawn after the vortex so that it covers the arms.
    drawPadlock(logo, 199, 132, 44);

    Picture text(605, 35);
    const std::string title = "VORTALIS FOR PGP";
    // Centred by the 24-pixel advance: 16 characters take 384 pixels, so the text starts at x =
    // 110.
    drawText(text, title, (text.width - static_cast<int>(title.size()) * 24) / 2, 3, 4, Yellow, DarkGrey);

    Picture icon(32, 32);
    drawVortex(icon, 15.5, 15.5, 14.5, 1.2);
    drawPadlock(icon, 16, 14, 9);

    Picture qmark(32, 32);
    // A blue disc; the corners stay black.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) < 15.5 * 15.5)
                qmark.set(x, y, Blue);
    drawText(qmark, "?", 9, 3, 3, White, DarkBlue);

    // Writing stops at the first failure. The icon names are lower case because LoadIcon lowers
    // the name it is given.
    const bool ok = writeBmp(logo, out + "/VORLogo.bmp") && writeBmp(text, out + "/VORLogotext.bmp")
                    && writeBmp(icon, out + "/vortaicon.bmp") && writeBmp(qmark, out + "/qmark.bmp");
    if (!ok) {
        std::perror("MakePictures");
        return 1;
    }
    return 0;
}
