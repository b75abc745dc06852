// The sound module: the only part that links Qt Multimedia, loaded by QtSound with the first
// sound played, so a session that plays none never maps the audio libraries.
#include <QCoreApplication>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

#include "platform/qt/sound/SoundModule.h"

extern "C" Q_DECL_EXPORT void VetraPlayWav(const char *utf8Path)
{
    static QSoundEffect *effect = nullptr; // made on first use: needs the application object
    if (!effect) effect = new QSoundEffect(QCoreApplication::instance());
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(QString::fromUtf8(utf8Path)));
    effect->play();
}
