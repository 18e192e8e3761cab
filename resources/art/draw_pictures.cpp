// Draws the program's pictures: the splash and about pictures, the window
// icon, the menu pictures and the button glyphs. Run it with the pictures
// folder as its argument (the build target "pictures" does so):
//
//     draw_pictures resources/pictures
//
// Everything is drawn with QPainter from code, so the pictures can be changed
// here and drawn again. Glyph files hold two 16 x 16 images side by side: the
// normal one and the greyed one shown while the button is disabled.

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTextStream>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

QString outputDir;

bool Save(const QImage& image, const QString& name, const char* format = nullptr, int quality = -1)
{
    const QString path = QDir(outputDir).filePath(name);
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%d x %d)\n", qPrintable(path), image.width(), image.height());
    return true;
}

QImage Canvas(int w, int h, QColor fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// A soft copy of an image: scaled down and up again.
QImage Blurred(const QImage& image, int factor)
{
    const QImage small =
        image.scaled(image.width() / factor, image.height() / factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return small.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// ---------------------------------------------------------------------------
// The lake at dusk (splash and about pictures)
// ---------------------------------------------------------------------------

struct SceneOptions {
    bool angler = true;
    bool title = true;
};

constexpr int SceneW = 511;
constexpr int SceneH = 480;
constexpr double Horizon = 300.0;   // where the far shore meets the water
constexpr double SunX = 352.0;

const QColor Silhouette(14, 8, 18);

void DrawSky(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, Horizon);
    sky.setColorAt(0.00, QColor(22, 14, 52));
    sky.setColorAt(0.28, QColor(62, 34, 98));
    sky.setColorAt(0.52, QColor(132, 56, 118));
    sky.setColorAt(0.72, QColor(214, 96, 96));
    sky.setColorAt(0.86, QColor(246, 146, 76));
    sky.setColorAt(1.00, QColor(255, 196, 104));
    p.fillRect(QRectF(0, 0, SceneW, Horizon + 12), sky);

    // A few stars in the darkest part of the sky.
    QRandomGenerator rng(20240611);
    for (int i = 0; i < 70; ++i) {
        const double x = rng.bounded(SceneW);
        const double y = rng.bounded(150.0);
        const int alpha = int(160 * (1.0 - y / 150.0) * (0.4 + rng.bounded(0.6)));
        const double r = rng.bounded(10) == 0 ? 1.1 : 0.6;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 245, 230, alpha));
        p.drawEllipse(QPointF(x, y), r, r);
    }

    // Glow of the low sun.
    QRadialGradient glow(QPointF(SunX, Horizon - 6), 230);
    glow.setColorAt(0.0, QColor(255, 226, 150, 200));
    glow.setColorAt(0.25, QColor(255, 170, 90, 110));
    glow.setColorAt(1.0, QColor(255, 120, 80, 0));
    p.fillRect(QRectF(0, 0, SceneW, Horizon + 12), glow);

    // The sun, half sunk behind the hills.
    QRadialGradient disc(QPointF(SunX, Horizon - 14), 30);
    disc.setColorAt(0.0, QColor(255, 252, 226));
    disc.setColorAt(0.7, QColor(255, 228, 150));
    disc.setColorAt(1.0, QColor(255, 196, 110));
    p.setBrush(disc);
    p.drawEllipse(QPointF(SunX, Horizon - 14), 30, 30);

    // Long thin clouds, lit from below: each a few stretched wisps.
    struct Streak {
        double x, y, w, h;
        int alpha;
    };
    const Streak streaks[] = {
        {30, 198, 210, 4.5, 110}, {160, 216, 240, 5.5, 100}, {300, 188, 180, 3.5, 90}, {380, 230, 150, 5.0, 110},
        {0, 244, 140, 3.0, 80},   {220, 256, 210, 3.5, 80},  {410, 162, 110, 3.0, 70}, {80, 172, 130, 2.5, 60},
    };
    QRandomGenerator wisp(5);
    for (const Streak& s : streaks) {
        for (int k = 0; k < 4; ++k) {
            const double dx = wisp.bounded(s.w * 0.3) - s.w * 0.1;
            const double dy = wisp.bounded(s.h * 1.6) - s.h * 0.8;
            const double w = s.w * (0.45 + wisp.bounded(0.45));
            const double h = s.h * (0.5 + wisp.bounded(0.6));
            const double y = s.y + dy;
            QLinearGradient lit(0, y - h, 0, y + h);
            lit.setColorAt(0.0, QColor(110, 50, 100, s.alpha / 2));
            lit.setColorAt(0.6, QColor(214, 100, 112, s.alpha / 2));
            lit.setColorAt(1.0, QColor(255, 182, 128, s.alpha / 2));
            p.setBrush(lit);
            p.drawEllipse(QRectF(s.x + dx, y - h, w, 2 * h));
        }
    }

    // Three birds far away.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 20, 40, 200), 1.3, Qt::SolidLine, Qt::RoundCap));
    const QPointF birds[] = {{196, 178}, {212, 170}, {224, 183}};
    for (QPointF b : birds) {
        QPainterPath wing;
        wing.moveTo(b + QPointF(-6, -1));
        wing.quadTo(b + QPointF(-3, -4), b);
        wing.quadTo(b + QPointF(3, -4), b + QPointF(6, -1));
        p.drawPath(wing);
    }
}

// The far shore: hills and a tree line. Returns the outline of the tree line
// so that the water can mirror it.
QPainterPath FarShore()
{
    QPainterPath shore;
    shore.setFillRule(Qt::WindingFill);
    shore.addRect(QRectF(0, Horizon - 10, SceneW, 16));

    // Trees from left to right, overlapping: conifers in tiers and round crowns,
    // lower in the middle distance where the sun sets.
    QRandomGenerator rng(7);
    double x = -6;
    while (x < SceneW + 6) {
        const double base = Horizon - 6 - 3 * std::sin(x / 60.0);
        const bool far = x > 260 && x < 430;
        const double h = far ? 7 + rng.bounded(10.0) : 12 + rng.bounded(26.0);
        if (rng.bounded(3) != 0) {
            const double w = h * (0.30 + rng.bounded(0.12));
            for (int tier = 0; tier < 3; ++tier) {
                const double top = base - h + tier * h * 0.22;
                const double half = w * (0.35 + tier * 0.22);
                QPolygonF t;
                t << QPointF(x - half, top + h * 0.42) << QPointF(x, top) << QPointF(x + half, top + h * 0.42);
                shore.addPolygon(t);
                shore.closeSubpath();
            }
            shore.addRect(QRectF(x - 0.8, base - h * 0.3, 1.6, h * 0.3 + 4));
        } else {
            const double r = h * (0.38 + rng.bounded(0.12));
            shore.addEllipse(QPointF(x, base - h + r), r * 1.1, r);
            shore.addEllipse(QPointF(x - r * 0.6, base - h * 0.45), r * 0.8, r * 0.7);
            shore.addEllipse(QPointF(x + r * 0.6, base - h * 0.40), r * 0.85, r * 0.7);
            shore.addRect(QRectF(x - r * 1.2, base - h * 0.4, r * 2.4, h * 0.4 + 4));
        }
        x += 3 + rng.bounded(far ? 6.0 : 9.0);
    }
    return shore.simplified();
}

void DrawHills(QPainter& p)
{
    QPainterPath hills;
    hills.moveTo(0, Horizon);
    hills.lineTo(0, Horizon - 34);
    hills.cubicTo(60, Horizon - 58, 120, Horizon - 40, 170, Horizon - 30);
    hills.cubicTo(220, Horizon - 20, 260, Horizon - 10, 300, Horizon - 6);
    hills.cubicTo(380, Horizon - 2, 430, Horizon - 30, 511, Horizon - 44);
    hills.lineTo(SceneW, Horizon);
    hills.closeSubpath();
    QLinearGradient haze(0, Horizon - 60, 0, Horizon);
    haze.setColorAt(0.0, QColor(86, 44, 84));
    haze.setColorAt(1.0, QColor(120, 60, 86));
    p.setPen(Qt::NoPen);
    p.setBrush(haze);
    p.drawPath(hills);
}

void DrawWater(QPainter& p, const QPainterPath& shore)
{
    const double top = Horizon + 4;
    QLinearGradient water(0, top, 0, SceneH);
    water.setColorAt(0.00, QColor(226, 128, 86));
    water.setColorAt(0.18, QColor(170, 76, 92));
    water.setColorAt(0.50, QColor(84, 36, 82));
    water.setColorAt(1.00, QColor(22, 12, 40));
    p.fillRect(QRectF(0, top, SceneW, SceneH - top), water);

    // Mirror image of the far shore, squashed and darkened.
    p.save();
    p.setClipRect(QRectF(0, top, SceneW, SceneH - top));
    QTransform mirror;
    mirror.translate(0, 2 * top - 2);
    mirror.scale(1, -0.75);
    mirror.translate(0, -top * (1 - 0.75) / 0.75);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 14, 34, 200));
    p.drawPath(mirror.map(shore));
    p.restore();

    // The sun's path on the water: short shimmering strokes, wider further out.
    QRandomGenerator rng(99);
    for (double y = top + 3; y < SceneH; y += 2.6 + (y - top) / 40.0) {
        const double depth = (y - top) / (SceneH - top);
        const double half = 14 + 60 * depth;
        for (int k = 0; k < 3; ++k) {
            const double cx = SunX + (rng.bounded(2.0) - 1.0) * half;
            const double len = 6 + rng.bounded(18.0) * (1.0 + depth);
            const int alpha = int(210 * (1.0 - depth * 0.75) * (0.5 + rng.bounded(0.5)));
            p.setPen(QPen(QColor(255, 214, 140, alpha), 1.0 + depth * 1.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(cx - len / 2, y), QPointF(cx + len / 2, y));
        }
    }

    // Faint ripples over the whole lake.
    for (double y = top + 8; y < SceneH; y += 5 + (y - top) / 14.0) {
        const double depth = (y - top) / (SceneH - top);
        for (int k = 0; k < 5; ++k) {
            const double cx = rng.bounded(double(SceneW));
            const double len = 12 + rng.bounded(40.0) * (1.0 + depth);
            p.setPen(QPen(QColor(255, 180, 170, int(40 * (1.0 - depth * 0.5))), 1.0));
            p.drawLine(QPointF(cx - len / 2, y), QPointF(cx + len / 2, y));
        }
    }

    // The far shore's edge line where light meets the land.
    p.setPen(QPen(QColor(255, 190, 120, 90), 1.0));
    p.drawLine(QPointF(0, top), QPointF(SceneW, top));
}

// The near bank in the lower left, with grass, and reeds in the lower right.
void DrawNearBank(QPainter& p)
{
    QPainterPath bank;
    bank.moveTo(0, 396);
    bank.cubicTo(70, 394, 150, 410, 210, 432);
    bank.cubicTo(250, 448, 285, 466, 312, SceneH);
    bank.lineTo(0, SceneH);
    bank.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Silhouette);
    p.drawPath(bank);

    // Grass blades along the bank's edge.
    QRandomGenerator rng(31);
    p.setPen(QPen(Silhouette, 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 150; ++i) {
        const double t = rng.bounded(1.0);
        const QPointF base = bank.pointAtPercent(t * 0.45);
        if (base.x() > 305)
            continue;
        const double h = 4 + rng.bounded(14.0);
        const double lean = rng.bounded(8.0) - 3.0;
        QPainterPath blade;
        blade.moveTo(base + QPointF(0, 3));
        blade.quadTo(base + QPointF(lean * 0.3, -h * 0.6), base + QPointF(lean, -h));
        p.drawPath(blade);
    }

    // Reeds and bulrushes in the lower right corner.
    for (int i = 0; i < 26; ++i) {
        const double x = 440 + rng.bounded(80.0);
        const double h = 40 + rng.bounded(90.0);
        const double lean = rng.bounded(16.0) - 6.0;
        const QPointF foot(x, SceneH + 2);
        const QPointF tip(x + lean, SceneH - h);
        p.setPen(QPen(Silhouette, 1.6 + rng.bounded(1.2), Qt::SolidLine, Qt::RoundCap));
        QPainterPath reed;
        reed.moveTo(foot);
        reed.quadTo(QPointF(x + lean * 0.2, SceneH - h * 0.5), tip);
        p.drawPath(reed);
        if (i % 4 == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(Silhouette);
            const QPointF head = reed.pointAtPercent(0.85);
            p.drawRoundedRect(QRectF(head.x() - 2.6, head.y() - 9, 5.2, 18), 2.6, 2.6);
        }
    }
    // Long leaves bending over the water.
    p.setPen(Qt::NoPen);
    p.setBrush(Silhouette);
    for (int i = 0; i < 7; ++i) {
        const double x = 455 + i * 9;
        QPainterPath leaf;
        leaf.moveTo(x, SceneH);
        leaf.quadTo(x - 10 - i * 3, SceneH - 60 - i * 6, x - 30 - i * 6, SceneH - 70 - i * 4);
        leaf.quadTo(x - 6 - i * 3, SceneH - 58 - i * 6, x + 4, SceneH);
        leaf.closeSubpath();
        p.drawPath(leaf);
    }
}

// One rod on its rests: butt on the back rest, blank over the front rest,
// and the line from the tip down into the water.
void DrawRod(QPainter& p, QPointF butt, QPointF tip, QPointF entry)
{
    // The blank tapers from butt to tip.
    const QPointF d = tip - butt;
    const double len = std::hypot(d.x(), d.y());
    const QPointF n(-d.y() / len, d.x() / len);
    QPainterPath blank;
    blank.moveTo(butt + n * 2.2);
    blank.lineTo(tip + n * 0.5);
    blank.lineTo(tip - n * 0.5);
    blank.lineTo(butt - n * 2.2);
    blank.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Silhouette);
    p.drawPath(blank);

    // Reel under the handle.
    const QPointF reel = butt + d * 0.10;
    p.drawEllipse(reel + n * 6, 5.5, 5.5);
    p.setPen(QPen(Silhouette, 1.6));
    p.drawLine(reel, reel + n * 4);

    // The line: a slack curve from the tip to the water.
    QPainterPath line;
    line.moveTo(tip);
    line.quadTo(QPointF((tip.x() + entry.x()) / 2 + 10, entry.y() - 4), entry);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 226, 200, 120), 0.8));
    p.drawPath(line);
    // A little ring where the line enters the water.
    p.setPen(QPen(QColor(255, 210, 170, 70), 0.8));
    p.drawEllipse(entry, 6, 1.6);
}

void DrawRodsAndRests(QPainter& p)
{
    struct Rod {
        QPointF butt, tip, entry;
    };
    const Rod rods[] = {
        {{118, 428}, {286, 306}, {384, 346}},
        {{138, 438}, {322, 320}, {436, 368}},
        {{160, 448}, {356, 338}, {482, 394}},
    };
    // Back rest: a bar under the butts, front rest: a bar with bite alarms.
    auto along = [](const Rod& r, double t) { return r.butt + (r.tip - r.butt) * t; };
    const QPointF back0 = along(rods[0], 0.02), back2 = along(rods[2], 0.02);
    const QPointF front0 = along(rods[0], 0.30), front2 = along(rods[2], 0.30);

    p.setPen(QPen(Silhouette, 2.2, Qt::SolidLine, Qt::RoundCap));
    // Bank sticks down into the ground.
    p.drawLine(back0 + QPointF(-4, 2), QPointF(back0.x() - 4, 452));
    p.drawLine(back2 + QPointF(4, 2), QPointF(back2.x() + 4, 470));
    p.drawLine(front0 + QPointF(-2, 6), QPointF(front0.x() - 2, 440));
    p.drawLine(front2 + QPointF(2, 6), QPointF(front2.x() + 2, 462));
    // Buzz bars.
    p.setPen(QPen(Silhouette, 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(back0 + QPointF(-6, 3), back2 + QPointF(6, 3));
    p.drawLine(front0 + QPointF(-4, 7), front2 + QPointF(4, 7));
    // Bite alarms under the blanks, each with a tiny red light.
    for (const Rod& r : rods) {
        const QPointF a = along(r, 0.30);
        p.setPen(Qt::NoPen);
        p.setBrush(Silhouette);
        p.drawRoundedRect(QRectF(a.x() - 7, a.y() + 1, 14, 7), 2, 2);
        p.setBrush(QColor(255, 60, 40, 220));
        p.drawEllipse(QPointF(a.x() + 4.5, a.y() + 4.5), 1.2, 1.2);
        // Swinger hanging from the line below the blank.
        const QPointF s = along(r, 0.18);
        p.setPen(QPen(Silhouette, 1.2));
        p.drawLine(s, s + QPointF(0, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(Silhouette);
        p.drawEllipse(s + QPointF(0, 15), 2.2, 2.2);
    }
    for (const Rod& r : rods)
        DrawRod(p, r.butt, r.tip, r.entry);
}

// An angler standing on the bank, looking out over the lake, hands in pockets.
void DrawAngler(QPainter& p)
{
    const double fx = 64, fy = 404;   // between the feet
    QPainterPath body;
    // Legs.
    body.moveTo(fx - 11, fy);
    body.lineTo(fx - 9, fy - 46);
    body.lineTo(fx - 1, fy - 50);
    body.lineTo(fx + 1, fy - 50);
    body.lineTo(fx + 9, fy - 46);
    body.lineTo(fx + 12, fy);
    body.lineTo(fx + 4, fy);
    body.lineTo(fx + 1, fy - 38);
    body.lineTo(fx - 2, fy);
    body.closeSubpath();
    // Boots.
    body.addRoundedRect(QRectF(fx - 15, fy - 5, 12, 6), 2, 2);
    body.addRoundedRect(QRectF(fx + 2, fy - 5, 13, 6), 2, 2);
    // Jacket, a little bulky.
    QPainterPath jacket;
    jacket.moveTo(fx - 13, fy - 42);
    jacket.cubicTo(fx - 16, fy - 62, fx - 16, fy - 80, fx - 11, fy - 88);
    jacket.lineTo(fx - 5, fy - 92);
    jacket.lineTo(fx + 6, fy - 92);
    jacket.lineTo(fx + 12, fy - 88);
    jacket.cubicTo(fx + 17, fy - 80, fx + 17, fy - 62, fx + 14, fy - 42);
    jacket.closeSubpath();
    body.addPath(jacket);
    // Arms down to the pockets.
    QPainterPath arms;
    arms.moveTo(fx - 11, fy - 88);
    arms.cubicTo(fx - 19, fy - 80, fx - 19, fy - 62, fx - 15, fy - 52);
    arms.lineTo(fx - 9, fy - 54);
    arms.lineTo(fx - 10, fy - 80);
    arms.closeSubpath();
    arms.moveTo(fx + 12, fy - 88);
    arms.cubicTo(fx + 20, fy - 80, fx + 20, fy - 62, fx + 16, fy - 52);
    arms.lineTo(fx + 10, fy - 54);
    arms.lineTo(fx + 11, fy - 80);
    arms.closeSubpath();
    body.addPath(arms);
    // Neck and head, turned a little towards the rods.
    body.addRect(QRectF(fx - 3, fy - 97, 7, 7));
    body.addEllipse(QPointF(fx + 1, fy - 104), 7.5, 8.5);
    // Cap with its peak towards the water.
    QPainterPath cap;
    cap.moveTo(fx - 7, fy - 106);
    cap.cubicTo(fx - 7, fy - 117, fx + 8, fy - 117, fx + 8, fy - 107);
    cap.lineTo(fx + 17, fy - 105);
    cap.lineTo(fx + 8, fy - 103);
    cap.closeSubpath();
    body.addPath(cap);

    body.setFillRule(Qt::WindingFill);
    const QPainterPath figure = body.simplified();
    p.setPen(Qt::NoPen);
    p.setBrush(Silhouette);
    p.drawPath(figure);

    // A thin rim of warm light on the side that faces the sun.
    const QPainterPath rim = figure.subtracted(figure.translated(-1.4, 0));
    p.setBrush(QColor(255, 150, 90, 110));
    p.drawPath(rim);
}

void DrawTitle(QPainter& p)
{
    const QString title = QStringLiteral("VORLENTA");
    QFont font(QStringLiteral("Liberation Serif"));
    font.setBold(true);
    font.setItalic(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    font.setPixelSize(100);
    // Fit the title to 90 % of the picture's width.
    const double width = QFontMetricsF(font).horizontalAdvance(title);
    font.setPixelSize(int(100 * (SceneW * 0.88) / width));
    const QFontMetricsF fm(font);

    QPainterPath text;
    const double x = (SceneW - fm.horizontalAdvance(title)) / 2.0;
    const double baseline = 128;
    text.addText(QPointF(x, baseline), font, title);

    // A soft dark shadow under the letters.
    QImage shadow = Canvas(SceneW, SceneH);
    {
        QPainter sp(&shadow);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.translate(3, 4);
        sp.setPen(QPen(QColor(20, 6, 30, 200), 4));
        sp.setBrush(QColor(20, 6, 30, 200));
        sp.drawPath(text);
    }
    p.drawImage(0, 0, Blurred(shadow, 4));

    // White letters with a faint warm edge at the bottom.
    QLinearGradient fill(0, baseline - fm.ascent(), 0, baseline);
    fill.setColorAt(0.0, QColor(255, 255, 255));
    fill.setColorAt(0.75, QColor(255, 255, 255));
    fill.setColorAt(1.0, QColor(255, 236, 214));
    p.setPen(QPen(QColor(255, 255, 255, 140), 1.0));
    p.setBrush(fill);
    p.drawPath(text);

    // A thin line under the title.
    QLinearGradient rule(x, 0, SceneW - x, 0);
    rule.setColorAt(0.0, QColor(255, 255, 255, 0));
    rule.setColorAt(0.5, QColor(255, 255, 255, 200));
    rule.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(QPen(QBrush(rule), 1.5));
    p.drawLine(QPointF(x + 20, baseline + 18), QPointF(SceneW - x - 20, baseline + 18));
}

QImage LakeAtDusk(const SceneOptions& options)
{
    QImage image = Canvas(SceneW, SceneH, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSky(p);
    DrawHills(p);
    const QPainterPath shore = FarShore();
    DrawWater(p, shore);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 16, 36));
    p.drawPath(shore);
    DrawNearBank(p);
    DrawRodsAndRests(p);
    if (options.angler)
        DrawAngler(p);
    // A gentle darkening towards the corners.
    QRadialGradient vignette(QPointF(SceneW / 2.0, SceneH / 2.0), SceneW * 0.78);
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.fillRect(image.rect(), vignette);
    if (options.title)
        DrawTitle(p);
    p.end();
    return image;
}

// ---------------------------------------------------------------------------
// The window icon: a carp on blue
// ---------------------------------------------------------------------------

QImage CarpIcon(int size)
{
    QImage image = Canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const bool small = size <= 20;

    // Blue tile with a light rim.
    const double m = small ? 0.0 : s * 0.03;
    QRectF tile(m, m, s - 2 * m, s - 2 * m);
    QLinearGradient blue(0, 0, 0, s);
    blue.setColorAt(0.0, QColor(70, 150, 235));
    blue.setColorAt(1.0, QColor(12, 62, 150));
    p.setPen(small ? Qt::NoPen : QPen(QColor(190, 225, 255), s / 48.0));
    p.setBrush(blue);
    p.drawRoundedRect(tile, s * 0.18, s * 0.18);
    if (!small) {
        // Light waves under the fish.
        p.setPen(QPen(QColor(160, 210, 255, 110), s / 40.0, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 2; ++i) {
            const double y = s * (0.80 + i * 0.08);
            QPainterPath wave;
            wave.moveTo(s * 0.16, y);
            for (int k = 0; k < 4; ++k)
                wave.quadTo(s * (0.16 + k * 0.17 + 0.085), y - s * 0.03, s * (0.16 + (k + 1) * 0.17), y);
            p.drawPath(wave);
        }
    }

    p.save();
    p.scale(s, s);
    // The fish faces left. Its body: a high back and a rounder belly.
    QPainterPath body;
    body.moveTo(0.07, 0.50);
    body.cubicTo(0.11, 0.39, 0.28, 0.30, 0.46, 0.30);
    body.cubicTo(0.62, 0.30, 0.72, 0.40, 0.80, 0.46);
    body.lineTo(0.80, 0.55);
    body.cubicTo(0.70, 0.62, 0.56, 0.66, 0.40, 0.65);
    body.cubicTo(0.22, 0.64, 0.09, 0.60, 0.07, 0.50);
    body.closeSubpath();

    QPainterPath tail;
    tail.moveTo(0.78, 0.47);
    tail.cubicTo(0.84, 0.42, 0.89, 0.34, 0.95, 0.31);
    tail.cubicTo(0.92, 0.41, 0.91, 0.46, 0.87, 0.51);
    tail.cubicTo(0.91, 0.56, 0.93, 0.63, 0.96, 0.71);
    tail.cubicTo(0.89, 0.68, 0.84, 0.61, 0.78, 0.55);
    tail.closeSubpath();

    QPainterPath dorsal;
    dorsal.moveTo(0.38, 0.31);
    dorsal.cubicTo(0.41, 0.22, 0.45, 0.21, 0.49, 0.22);
    dorsal.cubicTo(0.58, 0.25, 0.66, 0.31, 0.72, 0.40);
    dorsal.closeSubpath();

    QPainterPath pectoral;
    pectoral.moveTo(0.27, 0.57);
    pectoral.cubicTo(0.27, 0.64, 0.31, 0.69, 0.35, 0.71);
    pectoral.cubicTo(0.35, 0.66, 0.33, 0.61, 0.31, 0.57);
    pectoral.closeSubpath();
    QPainterPath anal;
    anal.moveTo(0.62, 0.60);
    anal.cubicTo(0.64, 0.66, 0.67, 0.69, 0.71, 0.70);
    anal.cubicTo(0.70, 0.65, 0.69, 0.61, 0.68, 0.58);
    anal.closeSubpath();

    const QColor fin(176, 82, 40);
    const QColor outline(60, 36, 10);
    const double pen = small ? 0.0 : 1.0 / std::max(48.0, s);
    p.setPen(small ? Qt::NoPen : QPen(outline, pen * 1.6));
    p.setBrush(fin);
    p.drawPath(tail);
    p.drawPath(dorsal);
    p.drawPath(anal);

    QLinearGradient scales(0, 0.30, 0, 0.66);
    scales.setColorAt(0.0, QColor(104, 86, 30));
    scales.setColorAt(0.35, QColor(196, 146, 46));
    scales.setColorAt(0.70, QColor(232, 190, 96));
    scales.setColorAt(1.0, QColor(246, 226, 170));
    p.setBrush(scales);
    p.drawPath(body);
    p.setBrush(fin.lighter(110));
    p.drawPath(pectoral);

    if (!small) {
        // Lateral line and a few large mirror scales.
        p.save();
        p.setClipPath(body);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(120, 80, 20, 150), pen * 1.2));
        QPainterPath lateral;
        lateral.moveTo(0.24, 0.47);
        lateral.cubicTo(0.40, 0.45, 0.60, 0.46, 0.80, 0.51);
        p.drawPath(lateral);
        if (size >= 32) {
            p.setPen(QPen(QColor(110, 74, 20, 120), pen));
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 6; ++col) {
                    const double cx = 0.32 + col * 0.07 + (row % 2) * 0.035;
                    const double cy = 0.38 + row * 0.075;
                    p.drawArc(QRectF(cx - 0.035, cy - 0.035, 0.07, 0.07), -60 * 16, 120 * 16);
                }
        }
        p.restore();
        // Gill cover.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(96, 60, 16, 190), pen * 1.4));
        QPainterPath gill;
        gill.moveTo(0.24, 0.37);
        gill.cubicTo(0.28, 0.45, 0.28, 0.55, 0.23, 0.62);
        p.drawPath(gill);
        // Barbels at the mouth.
        p.setPen(QPen(outline, pen * 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.09, 0.53), QPointF(0.05, 0.60));
        p.drawLine(QPointF(0.11, 0.54), QPointF(0.10, 0.61));
        // Mouth.
        p.drawLine(QPointF(0.07, 0.50), QPointF(0.11, 0.51));
    }
    // Eye with a highlight.
    const double er = small ? 0.06 : 0.035;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 14, 8));
    p.drawEllipse(QPointF(0.16, 0.455), er, er);
    if (!small) {
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0.152, 0.447), er * 0.35, er * 0.35);
    }
    p.restore();
    p.end();
    return image;
}

// ---------------------------------------------------------------------------
// Small pictures: 16 x 16, drawn on a pixel grid
// ---------------------------------------------------------------------------

using Drawing = std::function<void(QPainter&)>;

QImage Small(const Drawing& draw)
{
    QImage image = Canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return image;
}

// The greyed image of a disabled button: grey levels, lighter, a little faded.
QImage Greyed(const QImage& source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            const int g = 110 + qGray(line[x]) * 110 / 255;
            line[x] = qRgba(g, g, g, a * 3 / 4);
        }
    }
    return image;
}

// A glyph: the normal and the disabled image side by side.
QImage Glyph(const Drawing& draw)
{
    const QImage normal = Small(draw);
    QImage glyph = Canvas(32, 16);
    QPainter p(&glyph);
    p.drawImage(0, 0, normal);
    p.drawImage(16, 0, Greyed(normal));
    p.end();
    return glyph;
}

const QColor Ink(40, 40, 48);

void Sheet(QPainter& p, QRectF r)
{
    // A sheet of paper with a folded top right corner.
    const double f = 4;
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - f, r.top());
    sheet.lineTo(r.right(), r.top() + f);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 96, 110), 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(r.right() - f, r.top());
    fold.lineTo(r.right() - f, r.top() + f);
    fold.lineTo(r.right(), r.top() + f);
    p.setBrush(QColor(214, 218, 228));
    p.drawPath(fold);
}

void DrawNew(QPainter& p)
{
    Sheet(p, QRectF(2.5, 1.5, 10, 13));
    // A green plus at the lower right.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(22, 120, 30));
    p.drawRoundedRect(QRectF(9, 7, 7, 9), 1.5, 1.5);
    p.drawRoundedRect(QRectF(8, 8, 9, 7), 1.5, 1.5);
    p.setBrush(QColor(80, 200, 70));
    p.drawRect(QRectF(11.5, 8.5, 2, 6));
    p.drawRect(QRectF(9.5, 10.5, 6, 2));
}

void DrawCancel(QPainter& p)
{
    // An undo arrow: a curve turning back to the left, with its head.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 70, 150), 3.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath curve;
    curve.moveTo(5, 6.5);
    curve.cubicTo(11, 5.5, 15, 8, 13.5, 11.5);
    curve.cubicTo(12.5, 13.5, 10, 14, 8, 14);
    p.drawPath(curve);
    p.setPen(QPen(QColor(80, 150, 235), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve);
    QPainterPath head;
    head.moveTo(0.8, 6.5);
    head.lineTo(6.5, 1.8);
    head.lineTo(6.5, 11.2);
    head.closeSubpath();
    p.setPen(QPen(QColor(20, 70, 150), 1));
    p.setBrush(QColor(80, 150, 235));
    p.drawPath(head);
}

void DrawSave(QPainter& p)
{
    // A diskette: blue body, white label, grey shutter.
    QPainterPath disk;
    disk.moveTo(1.5, 1.5);
    disk.lineTo(12.5, 1.5);
    disk.lineTo(14.5, 3.5);
    disk.lineTo(14.5, 14.5);
    disk.lineTo(1.5, 14.5);
    disk.closeSubpath();
    p.setPen(QPen(QColor(16, 40, 96), 1));
    p.setBrush(QColor(40, 90, 190));
    p.drawPath(disk);
    p.setPen(QPen(QColor(120, 130, 150), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 9, 6));
    p.setPen(QPen(QColor(170, 180, 200), 1));
    p.drawLine(QPointF(5, 3.5), QPointF(11, 3.5));
    p.drawLine(QPointF(5, 5.5), QPointF(11, 5.5));
    p.setPen(QPen(QColor(60, 66, 80), 1));
    p.setBrush(QColor(196, 200, 210));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 190));
    p.drawRect(QRectF(6, 10.5, 2, 3));
}

void DrawDelete(QPainter& p)
{
    // A red cross.
    const auto cross = [&](QColor colour, double width) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    };
    cross(QColor(120, 10, 10), 4.4);
    cross(QColor(226, 40, 30), 2.6);
    p.setPen(QPen(QColor(255, 150, 130), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 3.5), QPointF(7, 6.5));
    p.drawLine(QPointF(12, 3.5), QPointF(9, 6.5));
}

void DrawListPencil(QPainter& p)
{
    // A list on a sheet, with a pencil across it.
    p.setPen(QPen(QColor(90, 96, 110), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 10, 13));
    for (int i = 0; i < 4; ++i) {
        const double y = 4.5 + i * 2.6;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 180));
        p.drawRect(QRectF(3, y - 0.5, 1.5, 1.5));
        p.setPen(QPen(QColor(110, 116, 130), 1));
        p.drawLine(QPointF(5.5, y + 0.25), QPointF(10, y + 0.25));
    }
    p.save();
    p.translate(11.5, 9.5);
    p.rotate(45);
    p.setPen(QPen(QColor(90, 60, 10), 0.8));
    p.setBrush(QColor(250, 196, 40));
    p.drawRect(QRectF(-7, -1.6, 9, 3.2));
    p.setBrush(QColor(230, 120, 130));
    p.drawRect(QRectF(-8.8, -1.6, 1.8, 3.2));
    QPainterPath point;
    point.moveTo(2, -1.6);
    point.lineTo(5, 0);
    point.lineTo(2, 1.6);
    point.closeSubpath();
    p.setBrush(QColor(240, 214, 170));
    p.drawPath(point);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(4.5, 0), 0.7, 0.7);
    p.restore();
}

void DrawOk(QPainter& p)
{
    // A green tick.
    QPainterPath tick;
    tick.moveTo(2.5, 8.5);
    tick.lineTo(6.5, 12.5);
    tick.lineTo(13.5, 3.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(16, 90, 24), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.setPen(QPen(QColor(70, 190, 60), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

void Photo(QPainter& p, QRectF r)
{
    // A small landscape photograph: sky, sun, hills.
    p.setPen(QPen(QColor(70, 70, 80), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    const QRectF in = r.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 190, 250));
    p.drawRect(in);
    p.setBrush(QColor(255, 210, 60));
    p.drawEllipse(QPointF(in.right() - 2.5, in.top() + 2.5), 1.6, 1.6);
    QPainterPath hills;
    hills.moveTo(in.left(), in.bottom());
    hills.lineTo(in.left(), in.bottom() - 2);
    hills.lineTo(in.left() + in.width() * 0.35, in.top() + in.height() * 0.35);
    hills.lineTo(in.left() + in.width() * 0.65, in.bottom() - 2.5);
    hills.lineTo(in.left() + in.width() * 0.8, in.bottom() - 4);
    hills.lineTo(in.right(), in.bottom() - 1.5);
    hills.lineTo(in.right(), in.bottom());
    hills.closeSubpath();
    p.setBrush(QColor(50, 150, 60));
    p.drawPath(hills);
}

void DrawOpenPicture(QPainter& p)
{
    // An open yellow folder with a photograph in it.
    p.setPen(QPen(QColor(140, 100, 10), 1));
    p.setBrush(QColor(236, 190, 70));
    QPainterPath back;
    back.moveTo(0.5, 14.5);
    back.lineTo(0.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(6.5, 4.5);
    back.lineTo(13.5, 4.5);
    back.lineTo(13.5, 14.5);
    back.closeSubpath();
    p.drawPath(back);
    Photo(p, QRectF(3.5, 1.5, 10, 8));
    QPainterPath front;
    front.moveTo(0.5, 14.5);
    front.lineTo(3.5, 8.5);
    front.lineTo(15.5, 8.5);
    front.lineTo(12.5, 14.5);
    front.closeSubpath();
    p.setPen(QPen(QColor(140, 100, 10), 1));
    p.setBrush(QColor(252, 218, 110));
    p.drawPath(front);
}

void DrawRemovePicture(QPainter& p)
{
    Photo(p, QRectF(0.5, 1.5, 13, 10));
    // A small red cross over the lower right corner.
    p.setPen(QPen(QColor(120, 10, 10), 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    p.drawLine(QPointF(14, 9.5), QPointF(9.5, 14));
    p.setPen(QPen(QColor(232, 44, 32), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    p.drawLine(QPointF(14, 9.5), QPointF(9.5, 14));
}

void DrawZoom(QPainter& p)
{
    // A magnifying glass with a plus in its lens.
    p.setPen(QPen(QColor(70, 50, 30), 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14, 14));
    p.setPen(QPen(QColor(150, 100, 50), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.8, 10.8), QPointF(13.8, 13.8));
    p.setPen(QPen(QColor(50, 56, 70), 1.4));
    p.setBrush(QColor(214, 236, 255));
    p.drawEllipse(QPointF(6.5, 6.5), 5, 5);
    p.setPen(QPen(QColor(20, 90, 190), 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
    p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
    p.setPen(QPen(QColor(255, 255, 255, 220), 1, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(3.2, 3.2, 6.6, 6.6), 100 * 16, 60 * 16);
}

void DrawCamera(QPainter& p)
{
    p.setPen(QPen(QColor(30, 30, 36), 1));
    p.setBrush(QColor(70, 74, 86));
    p.drawRoundedRect(QRectF(0.5, 4.5, 15, 10), 1.5, 1.5);
    p.drawRect(QRectF(5.5, 2.5, 5, 2));
    p.setBrush(QColor(170, 176, 190));
    p.drawRect(QRectF(1.5, 5.5, 3, 2));
    p.setBrush(QColor(30, 30, 36));
    p.drawEllipse(QPointF(8.5, 9.5), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 190));
    p.drawEllipse(QPointF(8.5, 9.5), 2.4, 2.4);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(7.7, 8.7), 0.8, 0.8);
    p.setBrush(QColor(255, 90, 60));
    p.drawEllipse(QPointF(13.5, 6.5), 0.8, 0.8);
}

void DrawChart(QPainter& p)
{
    // Three bars on an axis, the last one highest.
    p.setPen(Qt::NoPen);
    const QColor colours[] = {QColor(40, 110, 210), QColor(230, 150, 30), QColor(40, 160, 60)};
    const double heights[] = {6, 9, 12};
    for (int i = 0; i < 3; ++i) {
        const QRectF bar(3 + i * 4.2, 14 - heights[i], 3.4, heights[i]);
        p.setBrush(colours[i].darker(150));
        p.drawRect(bar);
        p.setBrush(colours[i]);
        p.drawRect(bar.adjusted(0.6, 0.6, -0.6, 0));
    }
    p.setPen(QPen(Ink, 1));
    p.drawLine(QPointF(1.5, 1), QPointF(1.5, 14.5));
    p.drawLine(QPointF(1, 14.5), QPointF(15.5, 14.5));
}

void DrawPrinter(QPainter& p)
{
    // Paper in, printer body, paper out.
    p.setPen(QPen(QColor(110, 110, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(QColor(176, 180, 190));
    p.drawRoundedRect(QRectF(0.5, 6.5, 15, 6), 1.5, 1.5);
    p.setBrush(QColor(120, 124, 136));
    p.drawRect(QRectF(2.5, 10.5, 11, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 200, 70));
    p.drawRect(QRectF(12, 8, 1.5, 1.5));
    p.setPen(QPen(QColor(110, 110, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 11.5, 9, 4));
    p.setPen(QPen(QColor(150, 150, 160), 1));
    p.drawLine(QPointF(5, 13.5), QPointF(11, 13.5));
}

void DrawExit(QPainter& p)
{
    // An open door with a green arrow leaving through it.
    p.setPen(QPen(QColor(60, 40, 20), 1));
    p.setBrush(QColor(90, 60, 36));
    p.drawRect(QRectF(1.5, 0.5, 9, 15));   // door frame (the dark opening)
    p.setBrush(QColor(176, 120, 60));
    QPainterPath leaf;   // the door leaf, swung inwards
    leaf.moveTo(1.5, 0.5);
    leaf.lineTo(6.5, 2.5);
    leaf.lineTo(6.5, 15.5);
    leaf.lineTo(1.5, 15.5);
    leaf.closeSubpath();
    p.drawPath(leaf);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 90));
    p.drawEllipse(QPointF(5.3, 9), 0.8, 0.8);
    // Arrow pointing out to the right.
    QPainterPath arrow;
    arrow.moveTo(7.5, 6.5);
    arrow.lineTo(11.5, 6.5);
    arrow.lineTo(11.5, 4);
    arrow.lineTo(15.5, 8);
    arrow.lineTo(11.5, 12);
    arrow.lineTo(11.5, 9.5);
    arrow.lineTo(7.5, 9.5);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(10, 90, 20), 1));
    p.setBrush(QColor(60, 190, 60));
    p.drawPath(arrow);
}

}   // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_pictures <pictures folder>\n");
        return 2;
    }
    outputDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outputDir);

    bool ok = true;
    // Splash: 511 x 480 JPEG.
    ok &= Save(LakeAtDusk({true, true}).convertToFormat(QImage::Format_RGB32), "splash.jpg", "JPG", 92);
    // About box picture: 150 x 141, 24-bit bitmap, the lake with the rods.
    const QImage about = LakeAtDusk({false, false})
                             .copy(100, 110, 411, 386)
                             .scaled(150, 141, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB888);
    ok &= Save(about, "about.bmp", "BMP");

    // Window icon: a PNG per size, and the 32 x 32 one as an .ico file.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        ok &= Save(CarpIcon(size), QStringLiteral("vorlenta-%1.png").arg(size), "PNG");
    ok &= Save(CarpIcon(32), "vorlenta.ico", "ICO");

    // Menu pictures.
    ok &= Save(Small(DrawChart), "menu_statistiche.png", "PNG");
    ok &= Save(Small(DrawPrinter), "menu_stampa.png", "PNG");
    ok &= Save(Small(DrawExit), "menu_esci.png", "PNG");

    // Toolbar glyphs: new, cancel changes, save, delete.
    ok &= Save(Glyph(DrawNew), "glyph_new.png", "PNG");
    ok &= Save(Glyph(DrawCancel), "glyph_cancel.png", "PNG");
    ok &= Save(Glyph(DrawSave), "glyph_save.png", "PNG");
    ok &= Save(Glyph(DrawDelete), "glyph_delete.png", "PNG");
    // List buttons, photograph buttons, reportage button.
    ok &= Save(Glyph(DrawListPencil), "glyph_list.png", "PNG");
    ok &= Save(Glyph(DrawOpenPicture), "glyph_photo_open.png", "PNG");
    ok &= Save(Glyph(DrawRemovePicture), "glyph_photo_remove.png", "PNG");
    ok &= Save(Glyph(DrawZoom), "glyph_photo_zoom.png", "PNG");
    ok &= Save(Glyph(DrawCamera), "glyph_reportage.png", "PNG");
    // The list editor: its window icon and its OK button.
    ok &= Save(Small(DrawListPencil), "icon_list.png", "PNG");
    ok &= Save(Glyph(DrawOk), "glyph_ok.png", "PNG");
    return ok ? 0 : 1;
}
