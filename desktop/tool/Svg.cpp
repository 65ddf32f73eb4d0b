/*
 * Collects an SVG drawing as text and writes it out as SVG or PNG. The shape methods append markup
 * to body_ in call order, so later shapes paint over earlier ones, while define() gathers shared
 * markup in defs_. str() joins both under a header without changing them, and save() writes that
 * text. saveSvgOrPng() goes through save() too, then has the external rsvg-convert turn a
 * temporary SVG into the PNG.
 */
#include "Svg.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

Svg::Svg(double width, double height) : width_(width), height_(height) {}

// Builds the style text that the shape methods paste in as it is. A width of 0 or less leaves the
// attribute out, so a stroke then gets SVG's default width of 1, or the one inherited from its
// group.
std::string Svg::paint(const std::string& fill, const std::string& stroke, double width) {
    std::string style = "fill=\"" + fill + "\"";
    if (!stroke.empty()) style += " stroke=\"" + stroke + "\"";
    if (width > 0) style += " stroke-width=\"" + num(width) + "\"";
    return style;
}

std::string Svg::num(double v) {
    // Infinity and NaN are not valid SVG numbers, so they become 0 and the file still parses.
    if (!std::isfinite(v)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The zero stripping stops at the point, so 100.00 becomes 100 and not 1; 12.50 becomes 12.5.
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 prints as -0.00 and is stripped to -0.
    if (s == "-0") s = "0";
    return s;
}

// Works one character at a time, so the & of an entity just written is not escaped again. Quotes
// are covered because image() uses the result inside an attribute.
std::string Svg::escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Svg::dataUri(const std::string& bytes, const std::string& mime) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out = "data:" + mime + ";base64,";
    // Base64 turns every started group of 3 bytes into 4 characters: 4 bytes need (4 + 2) / 3 * 4
    // = 8.
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        // Packs up to 3 bytes into the top of 24 bits, then cuts these into four 6-bit indexes.
        // "Ma" gives 0x4D6100, indexes 19, 22 and 4, and so "TWE=". The uint8_t casts keep bytes
        // from 0x80 up from sign-extending over their neighbours.
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (n > 1) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (n > 2) v |= uint32_t(uint8_t(bytes[i + 2]));
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += n > 1 ? kDigits[(v >> 6) & 63] : '=';
        out += n > 2 ? kDigits[v & 63] : '=';
    }
    return out;
}

void Svg::rect(double x, double y, double w, double h, double radius, const std::string& style) {
    body_ += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) + "\"";
    if (radius > 0) body_ += " rx=\"" + num(radius) + "\"";
    body_ += " " + style + "/>\n";
}

void Svg::circle(double cx, double cy, double r, const std::string& style) {
    body_ += "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\" " + style + "/>\n";
}

void Svg::ellipse(double cx, double cy, double rx, double ry, const std::string& style) {
    body_ +=
        "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) + "\" " + style + "/>\n";
}

void Svg::line(double x1, double y1, double x2, double y2, const std::string& style) {
    body_ +=
        "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\" " + style + "/>\n";
}

void Svg::polyline(const std::vector<Point>& points, const std::string& style) {
    // A single point makes no line, so nothing is written.
    if (points.size() < 2) return;
    std::string d;
    for (size_t i = 0; i < points.size(); ++i) d += (i ? " L" : "M") + num(points[i].x) + " " + num(points[i].y);
    // fill is already set here and XML allows an attribute only once, so style must not bring its
    // own, as the text from paint() does.
    body_ += "<path d=\"" + d + "\" fill=\"none\" " + style + "/>\n";
}

void Svg::polygon(const std::vector<Point>& points, const std::string& style) {
    std::string list;
    for (const Point& p : points) list += (list.empty() ? "" : " ") + num(p.x) + "," + num(p.y);
    body_ += "<polygon points=\"" + list + "\" " + style + "/>\n";
}

void Svg::text(double x, double y, const std::string& text, const std::string& style) {
    body_ += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" " + style + ">" + escape(text) + "</text>\n";
}

// Stretches the picture to exactly w by h. The link is written twice because older SVG readers
// know only xlink:href, whose prefix str() declares.
void Svg::image(double x, double y, double w, double h, const std::string& href) {
    body_ += "<image x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) +
             "\" preserveAspectRatio=\"none\" href=\"" + escape(href) + "\" xlink:href=\"" + escape(href) + "\"/>\n";
}

// attributes goes in unescaped, and each group needs its own endGroup(), or the document is not
// well-formed XML.
void Svg::beginGroup(const std::string& attributes) { body_ += "<g " + attributes + ">\n"; }

void Svg::endGroup() { body_ += "</g>\n"; }

void Svg::define(const std::string& markup) { defs_ += markup + "\n"; }

std::string Svg::str() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" + num(width_) +
           "\" height=\"" + num(height_) + "\" viewBox=\"0 0 " + num(width_) + " " + num(height_) + "\">\n";
    // The definitions come before the body, whatever order define() and the shape methods were
    // called in.
    if (!defs_.empty()) out += "<defs>\n" + defs_ + "</defs>\n";
    out += body_;
    out += "</svg>\n";
    return out;
}

bool Svg::save(const std::string& path, std::string& error) const {
    std::ofstream file(path, std::ios::binary);
    if (file) file << str();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool saveSvgOrPng(const Svg& svg, const std::string& path, std::string& error) {
    // The match is case-sensitive and needs a name before the extension; any other path is written
    // as SVG.
    const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    if (!png) return svg.save(path, error);
    const std::string source = path + ".svg.tmp";
    if (!svg.save(source, error)) return false;
    // Stays -1 if the fork fails, which does not read as a normal exit and so ends in the error
    // below.
    int status = -1;
    const pid_t child = ::fork();
    if (child == 0) {
        // Silences the converter's own messages, in the child only; the caller gets the error text
        // instead.
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, STDERR_FILENO);
        ::execlp("rsvg-convert", "rsvg-convert", "-o", path.c_str(), source.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (child > 0) ::waitpid(child, &status, 0);
    // Removed only after the wait, since the child reads it, and on failure as well as success.
    std::remove(source.c_str());
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // 127 is the code the child exits with when execlp returns, which it does only if the
        // program could not be started.
        error = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "rsvg-convert is not installed: write an .svg instead"
                                                                : "rsvg-convert could not draw " + path;
        return false;
    }
    return true;
}
