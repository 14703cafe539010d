#pragma once

#include <QChar>
#include <QString>

/// Number masks of the data module ("0.00 m", "#.##", "# k"): "0" is a digit
/// always shown, "#" a digit shown only when significant, "." the user's
/// decimal separator; other characters are copied.
class FieldFormat {
public:
    FieldFormat() = default;
    explicit FieldFormat(const QString &mask);

    bool isEmpty() const { return m_mask.isEmpty(); }
    const QString &mask() const { return m_mask; }

    /// Formats v with the mask, using decimalPoint for ".".
    QString format(double v, QChar decimalPoint) const;
    QString format(double v) const;

    /// General format: up to 15 significant digits, no trailing zeros.
    static QString general(double v, QChar decimalPoint);
    static QString general(double v);
    /// Decimal separator of the user's locale.
    static QChar decimalPoint();
    /// Parses a number typed by the user: the locale's separator or a point.
    static bool parse(const QString &text, double *out, QChar decimalPoint);

private:
    QString m_mask;
    QString m_prefix, m_suffix;
    int m_intZeros = 0;   // mandatory integer digits
    int m_fracZeros = 0;  // mandatory decimals
    int m_fracHashes = 0; // optional decimals
};
