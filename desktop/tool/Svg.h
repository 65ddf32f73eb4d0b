#pragma once
// Svg: writes a small SVG picture by hand, shape by shape, for the tool's
// charts. Coordinates are SVG user units (pixels), y down; colours are any
// SVG colour text ("#c0392b", "none"). Texts are escaped.
//
//   Svg svg(800, 500);
//   svg.rect(0, 0, 800, 500, "white");
//   svg.polyline({{60, 400}, {200, 300}}, "#2e86c1", 2);
//   svg.text(400, 30, "Win rate", 20, "middle");
//   svg.save("chart.svg", error);
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Svg {
public:
    using Point = std::pair<double, double>;

    Svg(double width, double height);

    void rect(double x, double y, double w, double h, const std::string& fill, const std::string& stroke = "none");
    // `dash` is a stroke-dasharray ("6 4"); empty: a solid line.
    void line(double x1, double y1, double x2, double y2, const std::string& stroke, double width = 1,
              const std::string& dash = "");
    void polyline(const std::vector<Point>& points, const std::string& stroke, double width = 1,
                  const std::string& dash = "");
    void circle(double cx, double cy, double r, const std::string& fill);
    // `anchor`: "start", "middle" or "end"; `rotate`: degrees about (x, y).
    void text(double x, double y, std::string_view text, double size, const std::string& anchor = "start",
              const std::string& fill = "#222", double rotate = 0);

    std::string str() const;
    // False with `error` set when the file cannot be written.
    bool save(const std::string& path, std::string& error) const;

    static std::string escape(std::string_view text);

private:
    double width_, height_;
    std::string body_;
};
