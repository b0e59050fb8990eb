#pragma once

#include <QChar>
#include <QString>

#include <stdexcept>

//! Raised when the amount cannot be read back from its own formatted text: the separator
//! does not match the one the formatting used, or the integer part passes 32 bits.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

//! Spells an amount of money in Spanish and French words for the amount line of invoices.
//! The wording is the one printed on the suite's invoices for years, odd forms included
//! ("veintiuna" for 21 in both genders, "soixante-dix et onze" for 71).
class TLetras
{
public:
    TLetras();

    double Numero() const { return FNumero; }
    void setNumero(double value) { FNumero = value; }
    //! True: masculine forms ("uno", "doscientos"); false: feminine ("una", "doscientas").
    bool Euros() const { return FEuros; }
    void setEuros(bool value) { FEuros = value; }
    //! Decimal separator expected in the formatted amount.
    QChar Separador() const { return FSeparador; }
    void setSeparador(QChar value) { FSeparador = value; }
    //! Currency name written after the French words.
    QString Nombre_Moneda() const { return FNombreMoneda; }
    void setNombre_Moneda(const QString &value) { FNombreMoneda = value; }

    //! The amount in Spanish words; drops the sign of Numero for good.
    QString AsString();
    //! The amount in French words and the currency name; drops the sign of Numero for good.
    QString AsFrenchString();
    //! The cents in Spanish words, empty for none.
    QString Centimos();

    //! The amount as the picture "##########0.00" shows it, with the default locale's
    //! decimal separator (rounded half away from zero).
    static QString formatAmount(double value);

private:
    struct Parts
    {
        int integer = 0;
        int cents = 0;
        bool separatorFound = false;
    };
    Parts split(double value) const;

    QString unidades(int n) const;
    QString decenas(int n) const;
    QString centenas(int n) const;
    QString espanol(int n) const;
    QString seisCifras(int n) const;

    static QString unites(int n);
    static QString dizaines(int n);
    static QString centaines(int n);
    static QString francais(int n);
    static QString sixChiffres(int n);

    double FNumero = 0.0;
    bool FEuros = false;
    QChar FSeparador = QLatin1Char(',');
    QString FNombreMoneda;
};
