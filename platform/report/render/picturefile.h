#pragma once

#include <QImage>
#include <QString>

namespace report {

//! The picture of a file a layout names. Only a regular file is read: a FIFO, a device or a folder
//! (which could block the run or never end) gives a null image, as does a file that is no picture.
QImage loadPictureFile(const QString &fileName);

} // namespace report
