#pragma once

#include "platform/text/formatsettings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace report {

//! What an expression reads while it is evaluated; field slots come from Expression::bind.
class ExpressionContext
{
public:
    virtual ~ExpressionContext() = default;
    virtual QVariant fieldValue(int slot) const = 0;
    virtual QString fieldText(int slot) const = 0;  //!< as the field's display descriptor shows it
    virtual int pageNumber() const = 0;
    //! The page count, or pageCountMarker() while it is not known yet (patched when the report ends).
    virtual QVariant pageCount() const = 0;
    virtual QDateTime now() const = 0;
    virtual QString reportTitle() const = 0;
    virtual const text::FormatSettings &format() const = 0;

    static QString pageCountMarker() { return QString(QChar(0xE000)); }
};

//! A report expression: arithmetic, comparison, AND/OR/NOT, IF, string, number and date functions,
//! aggregates (SUM, COUNT, AVG, MIN, MAX) and fields as dataset.field or a bare master field.
class Expression
{
public:
    struct FieldRef {
        QString dataSet;  //!< empty: the master dataset
        QString field;
    };

    Expression();
    ~Expression();
    Expression(Expression &&) noexcept;
    Expression &operator=(Expression &&) noexcept;

    //! Parses; on failure the message says where ("Expresión no válida ...").
    bool parse(const QString &text, QString *error = nullptr);
    bool isValid() const;
    QString text() const { return m_text; }

    QList<FieldRef> fieldReferences() const;
    //! Gives each field reference the slot the resolver returns; false (and the message) when one is unknown.
    bool bind(const std::function<int(const FieldRef &)> &resolver, QString *error = nullptr);

    QVariant evaluate(const ExpressionContext &ctx) const;
    bool hasAggregates() const;
    bool usesPageCount() const;
    //! Adds the current row to every aggregate of the expression.
    void accumulate(const ExpressionContext &ctx);
    void resetAggregates();

    //! The text an expression's value prints as: masks apply to numbers and dates.
    static QString toText(const QVariant &v, const QString &mask, const text::FormatSettings &fs);
    //! True for a value of any integer or floating-point type.
    static bool isNumber(const QVariant &v);

    struct Node;

private:
    std::unique_ptr<Node> m_root;
    QString m_text;
    QList<Node *> m_aggregates;
    QList<Node *> m_fields;
};

} // namespace report
