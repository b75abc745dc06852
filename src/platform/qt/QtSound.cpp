#include "platform/qt/QtSound.h"

#include <QApplication>
#include <QUrl>

#include "platform/qt/QtText.h"

namespace vetra {

void QtSound::Beep()
{
    QApplication::beep();
}

void QtSound::PlayWav(const std::string &path)
{
    if (!effect_) effect_ = new QSoundEffect(QCoreApplication::instance());
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(FromProgramText(path)));
    effect_->play();
}

} // namespace vetra
