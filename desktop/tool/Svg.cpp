#include "desktop/tool/Svg.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Numbers as short as they read: 12, 12.5, 12.25.
std::string num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string strokeAttributes(const std::string& stroke, double width, const std::string& dash) {
    std::string out = " stroke=\"" + Svg::escape(stroke) + "\" stroke-width=\"" + num(width) + "\"";
    if (!dash.empty()) out += " stroke-dasharray=\"" + Svg::escape(dash) + "\"";
    return out;
}

}  // namespace

Svg::Svg(double width, double height) : width_(width), height_(height) {}

void Svg::rect(double x, double y, double w, double h, const std::string& fill, const std::string& stroke) {
    body_ += "  <rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) +
             "\" fill=\"" + escape(fill) + "\" stroke=\"" + escape(stroke) + "\"/>\n";
}

void Svg::line(double x1, double y1, double x2, double y2, const std::string& stroke, double width,
               const std::string& dash) {
    body_ += "  <line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\"" +
             strokeAttributes(stroke, width, dash) + "/>\n";
}

void Svg::polyline(const std::vector<Point>& points, const std::string& stroke, double width, const std::string& dash) {
    std::string list;
    for (const Point& p : points) list += (list.empty() ? "" : " ") + num(p.first) + "," + num(p.second);
    body_ += "  <polyline points=\"" + list + "\" fill=\"none\"" + strokeAttributes(stroke, width, dash) + "/>\n";
}

void Svg::circle(double cx, double cy, double r, const std::string& fill) {
    body_ += "  <circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\" fill=\"" + escape(fill) + "\"/>\n";
}

void Svg::text(double x, double y, std::string_view text, double size, const std::string& anchor, const std::string& fill,
               double rotate) {
    body_ += "  <text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + num(size) + "\" text-anchor=\"" +
             escape(anchor) + "\" fill=\"" + escape(fill) + "\"";
    if (rotate != 0) body_ += " transform=\"rotate(" + num(rotate) + " " + num(x) + " " + num(y) + ")\"";
    body_ += ">" + escape(text) + "</text>\n";
}

std::string Svg::str() const {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width_) + "\" height=\"" + num(height_) +
           "\" viewBox=\"0 0 " + num(width_) + " " + num(height_) + "\" font-family=\"DejaVu Sans, sans-serif\">\n" +
           body_ + "</svg>\n";
}

bool Svg::save(const std::string& path, std::string& error) const {
    const std::string text = str();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + path + ": " + std::strerror(errno);
    return ok;
}

std::string Svg::escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}
