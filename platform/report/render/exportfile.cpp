#include "platform/report/render/exportfile.h"

#include <QSaveFile>

namespace report {

bool writeExportFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("No se puede grabar el fichero %1: %2").arg(fileName, f.errorString());
        return false;
    }
    return true;
}

} // namespace report
