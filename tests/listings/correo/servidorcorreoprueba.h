#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

//! A mail server of the tests (data/smtppeer.py under Debian's python3), on 127.0.0.1 and a
//! free port. It records what it accepts; it stops when the object goes.
class ServidorCorreoPrueba
{
public:
    explicit ServidorCorreoPrueba(const QStringList &opciones)
    {
        m_proceso.setProgram(QStringLiteral("/usr/bin/python3"));
        m_proceso.setArguments(QStringList{QStringLiteral(MIRANDEL_TEST_DATA_DIR "/smtppeer.py"),
                                           QStringLiteral("--out"), m_salida.path()}
                               + opciones);
        m_proceso.setProcessChannelMode(QProcess::SeparateChannels);
        m_proceso.start();
        if (!m_proceso.waitForStarted(10000))
            return;
        QByteArray leido;
        for (int intento = 0; intento < 200 && !leido.contains('\n'); ++intento) {
            if (!m_proceso.waitForReadyRead(100) && m_proceso.state() != QProcess::Running)
                break;
            leido += m_proceso.readAllStandardOutput();
        }
        if (leido.startsWith("PORT "))
            m_puerto = leido.mid(5).trimmed().toInt();
    }
    ~ServidorCorreoPrueba()
    {
        m_proceso.kill();
        m_proceso.waitForFinished(5000);
    }
    ServidorCorreoPrueba(const ServidorCorreoPrueba &) = delete;
    ServidorCorreoPrueba &operator=(const ServidorCorreoPrueba &) = delete;

    //! 0 when the server did not start (its error output says why).
    int puerto() const { return m_puerto; }
    QString errores() { return QString::fromUtf8(m_proceso.readAllStandardError()); }

    //! The messages accepted, in order.
    QList<QJsonObject> mensajes() const
    {
        QList<QJsonObject> lista;
        for (int n = 1;; ++n) {
            QFile f(QDir(m_salida.path()).filePath(QStringLiteral("mensaje-%1.json").arg(n)));
            if (!f.open(QIODevice::ReadOnly))
                break;
            lista << QJsonDocument::fromJson(f.readAll()).object();
        }
        return lista;
    }

    //! The login attempts: "<mechanism> <user> ok|refused".
    QStringList logins() const
    {
        QFile f(QDir(m_salida.path()).filePath(QStringLiteral("logins.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_salida;
    QProcess m_proceso;
    int m_puerto = 0;
};
