/*
 * Turns a table of small SVG drawings into toolbar icons. A name picks its fragment, a shared
 * wrapper completes it to a full document with the common stroke, and the result is rasterised at
 * three sizes into one icon. Nothing is cached between calls, so a caller that needs an icon often
 * should keep it.
 */
#include "reports/engine/PreviewIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cstring>

namespace report {

namespace {

// A table row. The body is only a fragment with no svg root, so it cannot be rendered until
// PreviewIcon wraps it.
struct IconSource {
    const char *name;
    const char *body; // inside a 24 x 24 view box
};

// stroke colour and width come from the wrapper below
const IconSource kIcons[] = {
    {"print", R"(<rect x="6" y="3" width="12" height="6" fill="#fff"/><rect x="3" y="9" width="18" height="8" rx="1.5" fill="#dfe6f0"/><rect x="6" y="14" width="12" height="7" fill="#fff"/><path d="M8 17h8M8 19h6"/>)"},
    {"open", R"(<path d="M3 6h6l2 2h9v11H3z" fill="#f6d57a"/><path d="M3 19l3-8h16l-3 8z" fill="#f9e4a6"/>)"},
    {"save", R"(<path d="M4 3h13l3 3v15H4z" fill="#dfe6f0"/><rect x="7" y="3" width="9" height="6" fill="#fff"/><rect x="7" y="13" width="10" height="8" fill="#fff"/>)"},
    {"export", R"(<path d="M5 3h9l5 5v13H5z" fill="#fff"/><path d="M14 3v5h5"/><path d="M9 15h8M14 12l3 3-3 3" stroke="#c0392b"/>)"},
    {"quickexport", R"(<path d="M5 3h9l5 5v13H5z" fill="#fff"/><path d="M14 3v5h5"/><path d="M12 10l-3 5h4l-2 5 5-7h-4l2-3z" fill="#f5a623" stroke="#c77800"/>)"},
    {"zoomin", R"(<circle cx="10" cy="10" r="6" fill="#eef4fb"/><path d="M14.5 14.5L20 20M7 10h6M10 7v6"/>)"},
    {"zoomout", R"(<circle cx="10" cy="10" r="6" fill="#eef4fb"/><path d="M14.5 14.5L20 20M7 10h6"/>)"},
    {"zoom100", R"(<circle cx="10" cy="10" r="6" fill="#eef4fb"/><path d="M14.5 14.5L20 20"/><text x="10" y="12.5" font-size="7" text-anchor="middle" fill="#1f3b73" stroke="none" font-family="sans-serif">1:1</text>)"},
    {"zoomwidth", R"(<rect x="5" y="3" width="14" height="18" fill="#fff"/><path d="M2 12h20M5 9l-3 3 3 3M19 9l3 3-3 3"/>)"},
    {"zoomwhole", R"(<rect x="6" y="3" width="12" height="18" fill="#fff"/><path d="M9 7h6M9 10h6M9 13h6M9 16h4"/>)"},
    {"find", R"(<path d="M5 3h9l5 5v13H5z" fill="#fff"/><circle cx="11" cy="13" r="3.5" fill="#eef4fb"/><path d="M13.5 15.5L17 19"/>)"},
    {"outline", R"(<path d="M4 5h4M4 5v14M4 11h4M4 17h4" /><path d="M11 5h9M11 11h9M11 17h9" stroke="#2e7d32"/>)"},
    {"pagesetup", R"(<path d="M5 3h9l5 5v13H5z" fill="#fff"/><path d="M14 3v5h5"/><rect x="8" y="11" width="8" height="7" stroke-dasharray="2 1.5"/>)"},
    {"first", R"(<path d="M7 5v14M18 5l-8 7 8 7z" fill="#1f3b73"/>)"},
    {"prior", R"(<path d="M16 5l-8 7 8 7z" fill="#1f3b73"/>)"},
    {"next", R"(<path d="M8 5l8 7-8 7z" fill="#1f3b73"/>)"},
    {"last", R"(<path d="M17 5v14M6 5l8 7-8 7z" fill="#1f3b73"/>)"},
    {"close", R"(<path d="M6 6l12 12M18 6L6 18" stroke="#c0392b" stroke-width="2.2"/>)"},
};

// Stretches the view box over a square pixmap. At size 16 one view box unit is 16/24 of a pixel,
// so the common 1.5 stroke comes out 1 pixel wide; at 32 it is 2 pixels.
QPixmap render(const QByteArray &svg, int size)
{
    QSvgRenderer renderer(svg);
    QPixmap pm(size, size);
    // A new pixmap has undefined contents; without this, stray pixels could show around the
    // drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    renderer.render(&p);
    return pm;
}

} // namespace

QIcon PreviewIcon(const char *name)
{
    for (const IconSource &s : kIcons)
        if (std::strcmp(s.name, name) == 0) {
            // The group's attributes are defaults that a shape inherits unless it sets its own, as
            // the arrow of "export" does.
            const QByteArray svg =
                QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" "
                                  "viewBox=\"0 0 24 24\"><g fill=\"none\" stroke=\"#1f3b73\" stroke-width=\"1.5\" "
                                  "stroke-linejoin=\"round\" stroke-linecap=\"round\">") +
                QByteArray(s.body) + QByteArrayLiteral("</g></svg>");
            QIcon icon;
            for (int size : {16, 24, 32})
                icon.addPixmap(render(svg, size));
            return icon;
        }
    // An unknown name gives a null icon rather than an error; the match is exact and
    // case-sensitive.
    return QIcon();
}

} // namespace report
