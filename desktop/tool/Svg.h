#pragma once
// Svg: a small writer of SVG documents for the tool's pictures and charts.
// Shapes are appended in drawing order with their style written as SVG
// attributes ("fill", "stroke", ...); coordinates are SVG's own (y down).
//
//   Svg svg(800, 600);
//   svg.rect(0, 0, 800, 600, 12, "fill=\"#f3e3bf\"");
//   svg.text(400, 40, "Level 1", "font-size=\"28\" text-anchor=\"middle\"");
//   svg.save("level.svg", error);
#include <string>
#include <vector>

class Svg {
public:
    struct Point {
        double x = 0, y = 0;
    };

    Svg(double width, double height);

    double width() const { return width_; }
    double height() const { return height_; }

    // `style` is a list of attributes added to the element as written.
    void rect(double x, double y, double w, double h, double radius, const std::string& style);
    void circle(double cx, double cy, double r, const std::string& style);
    void ellipse(double cx, double cy, double rx, double ry, const std::string& style);
    void line(double x1, double y1, double x2, double y2, const std::string& style);
    // An open path through the points (nothing for fewer than two).
    void polyline(const std::vector<Point>& points, const std::string& style);
    void polygon(const std::vector<Point>& points, const std::string& style);
    // The text is escaped.
    void text(double x, double y, const std::string& text, const std::string& style);
    // A picture: `href` is a file name or a data URI.
    void image(double x, double y, double w, double h, const std::string& href);
    // Groups; every begin needs its end.
    void beginGroup(const std::string& attributes);
    void endGroup();
    // Raw markup for the <defs> section (markers, gradients).
    void define(const std::string& markup);

    std::string str() const;
    // Writes the document; false with a message when the file cannot be written.
    bool save(const std::string& path, std::string& error) const;

    // The paint of a shape as attributes: its fill and, when given, its
    // outline and the outline's width ("fill=\"#fff\" stroke=\"#333\" stroke-width=\"3\"").
    static std::string paint(const std::string& fill, const std::string& stroke = "", double width = 0);
    // A number as SVG attributes want it: at most two decimals, no trailing zeros.
    static std::string num(double v);
    static std::string escape(const std::string& text);
    // "data:image/...;base64,..." for the bytes of a PNG or JPEG file.
    static std::string dataUri(const std::string& bytes, const std::string& mime);

private:
    double width_, height_;
    std::string defs_;
    std::string body_;
};

// Writes the document as SVG, or as PNG (drawn by rsvg-convert) when the
// path ends in ".png"; false with a message when that fails.
bool saveSvgOrPng(const Svg& svg, const std::string& path, std::string& error);
