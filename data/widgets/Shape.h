/*
 * A small widget whose two colour setters store the value and request a repaint, which paintEvent
 * then draws; it starts red with a black outline.
 */
#pragma once

#include <QColor>
#include <QWidget>

/// A filled rectangle (the room status lamp).
class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget *parent = nullptr) : QWidget(parent) {}
    void setBrushColor(const QColor &c);
    QColor brushColor() const { return m_brush; }
    void setPenColor(const QColor &c) { m_pen = c; update(); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor m_brush{255, 0, 0};
    QColor m_pen{Qt::black};
};
