#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

/// A typed filter condition. Values never become SQL text: conditions are
/// evaluated over the rows a table object holds, so a quote, % or _ typed by
/// the user is data, not syntax.
class Filter {
public:
    enum Kind { None, Equals, Like, And };

    Filter() = default;
    /// field = value (text: case-sensitive unless the table folds case).
    static Filter equals(const QString &field, const QVariant &value);
    /// field LIKE pattern, with % for any run and _ for any one character.
    static Filter like(const QString &field, const QString &pattern);
    static Filter conj(std::vector<Filter> parts);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == None; }
    const QString &field() const { return m_field; }
    const QVariant &value() const { return m_value; }
    const std::vector<Filter> &parts() const { return m_parts; }

    /// Whole-text SQL LIKE match without escape character. Both sides are
    /// expected to be case-folded already where case must not matter.
    static bool likeMatch(const QString &text, const QString &pattern);

private:
    Kind m_kind = None;
    QString m_field;
    QVariant m_value;
    std::vector<Filter> m_parts;
};
