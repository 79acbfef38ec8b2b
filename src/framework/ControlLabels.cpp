/*
 * Labels for prompts, fixed or bound text and pictures, and the lookup that turns a picture name
 * into a file. A bound string reloads its variable on each display. An image control asks
 * findPictureFile, which prefers the program's resource pictures, indexed once by key, over a file
 * on disk.
 */
#include "framework/ControlLabels.h"

#include "core/PictureFormat.h"

#include "ProgramResources.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QPixmap>

namespace nidora::framework {

PromptControl::PromptControl(const QString& text)
    : Control(ControlKind::Prompt, new QLabel(text))
    , label_(static_cast<QLabel*>(widget()))
{
}

void PromptControl::setText(const QString& text)
{
    label_->setText(text);
}

QString PromptControl::text() const
{
    return label_->text();
}

StringControl::StringControl(const QString& text)
    : Control(ControlKind::String, new QLabel(text))
    , label_(static_cast<QLabel*>(widget()))
{
}

StringControl::StringControl(const Picture& picture, ValueBinding binding)
    : Control(ControlKind::StringVariable, new QLabel)
    , label_(static_cast<QLabel*>(widget()))
    , picture_(picture)
    , binding_(std::move(binding))
{
    // Shows the bound value from the start.
    display();
}

void StringControl::setText(const QString& text)
{
    label_->setText(text);
}

QString StringControl::text() const
{
    return label_->text();
}

void StringControl::display()
{
    // A string made from fixed text has an empty binding and keeps its text.
    if (!binding_)
        return;
    const QVariant value = binding_.load();
    // A text picture or a string value goes through formatText, anything else as a whole number;
    // trimming drops the picture's padding.
    if (picture_.kind == Picture::Kind::Text || value.typeId() == QMetaType::QString)
        label_->setText(formatText(picture_, value.toString()).trimmed());
    else
        label_->setText(formatLong(picture_, value.toLongLong()).trimmed());
}

ImageControl::ImageControl(const QString& fileName)
    : Control(ControlKind::Image, new QLabel)
    , label_(static_cast<QLabel*>(widget()))
{
    label_->setScaledContents(true);
    if (!fileName.isEmpty())
        setPicture(fileName);
}

bool ImageControl::setPicture(const QString& fileName)
{
    return setFile(findPictureFile(fileName));
}

bool ImageControl::setFile(const QString& path)
{
    // An empty path gives an empty pixmap, which clears the label and returns false.
    const QPixmap picture = path.isEmpty() ? QPixmap() : QPixmap(path);
    label_->setPixmap(picture);
    return !picture.isNull();
}

namespace {

// The key of a program picture: the name in lower case with "_" for ".", as the resource
// aliases spell them (":/icons/stethoscope_ico.svg" is "Stethoscope.ICO").
QString pictureKey(const QString& name)
{
    // For example, " Doctor.ICO " becomes "doctor_ico".
    return name.trimmed().toLower().replace(QLatin1Char('.'), QLatin1Char('_'));
}

// The program's pictures by key, read once.
const QHash<QString, QString>& programPictures()
{
    // Built on the first call only; resources are registered before ":/icons" is walked.
    // ":/icons/stethoscope_ico.svg" has complete base name "stethoscope_ico", its key.
    static const QHash<QString, QString> paths = [] {
        registerProgramResources();
        QHash<QString, QString> found;
        QDirIterator each(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
        while (each.hasNext()) {
            const QString path = each.next();
            found.insert(pictureKey(QFileInfo(path).completeBaseName()), path);
        }
        return found;
    }();
    return paths;
}

} // namespace

QString findPictureFile(const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        return {};
    // A program picture wins over a file on disk of the same name.
    if (const auto own = programPictures().find(pictureKey(fileName)); own != programPictures().end())
        return *own;
    // Otherwise the name must be the path of an existing file, taken as given.
    if (QFileInfo(fileName).isFile())
        return fileName;
    return {};
}

} // namespace nidora::framework
