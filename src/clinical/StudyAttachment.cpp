/*
 * Copies a study's attached file into a working directory under a free name and reports what the
 * study should store. `attachedFileName` takes the path's last component, up to 200 characters.
 * `copyAttachment` then walks the numbered names that `candidateName` builds and skips those that
 * `isProgramFileName` reserves for the program's own files. It reuses a file already there with
 * equal contents, and otherwise copies to the first name nothing occupies. The result is an
 * AttachmentCopy holding the outcome and either the stored name or, when nothing was copied, the
 * original path.
 */
#include "clinical/StudyAttachment.h"

#include "data/records/Catalogue.h"
#include "platform/AppSettings.h"
#include "platform/PracticeSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace nidora::clinical {
namespace {

// How far past the name itself the copy looks for a free one.
constexpr int kLastNumber = 9999;
// Files are compared in 64 KiB reads.
constexpr qsizetype kChunk = 1 << 16;

QString clipped(const QString& text)
{
    qsizetype length = text.size();
    // Only trailing spaces are removed; leading spaces and other whitespace stay.
    while (length > 0 && text[length - 1] == u' ')
        --length;
    return text.left(length);
}

std::optional<QFileInfo> sourceFile(const QString& path)
{
    // The path is tried as given, then with backslashes turned into slashes, so a
    // backslash-separated path can still be found.
    for (const QString& tried : { path, QString(path).replace(u'\\', u'/') }) {
        const QFileInfo file(tried);
        if (file.isFile())
            return file;
    }
    return std::nullopt;
}

bool sameContents(const QFileInfo& a, const QFileInfo& b)
{
    // One canonical path means one file, so no reading is needed.
    if (a.canonicalFilePath() == b.canonicalFilePath())
        return true;
    if (a.size() != b.size())
        return false;
    QFile first(a.absoluteFilePath());
    QFile second(b.absoluteFilePath());
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    // Both files are read in step, chunk by chunk, and any differing chunk ends the comparison.
    while (!first.atEnd()) {
        if (first.read(kChunk) != second.read(kChunk))
            return false;
    }
    // The sizes matched, but a file that changed during the read can still leave unread bytes.
    return second.atEnd();
}

// "rx.jpg" as the n-th candidate: "rx.jpg", "rx(2).jpg"...; the base gives way so that the
// whole fits the stored name.
QString candidateName(const QString& name, int n)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at position 0, as in ".hidden", is not taken as an extension.
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    QString base = dot > 0 ? name.left(dot) : name;
    // For n = 1 the name is unchanged; n = 2 gives "rx(2).jpg".
    const QString number = n == 1 ? QString() : QStringLiteral("(%1)").arg(n);
    const qsizetype room = kAttachmentNameLength - number.size() - extension.size();
    // When the number and extension leave no room for the base, the right end of the whole is
    // kept, so the number and extension survive.
    if (room < 1)
        return (base + number + extension).right(kAttachmentNameLength);
    return base.left(room) + number + extension;
}

} // namespace

std::optional<QString> attachedFileName(const QString& path)
{
    const QString whole = clipped(path);
    // Either slash counts as a separator. A bare name without one yields nothing, and the copy
    // then leaves the path unchanged.
    const qsizetype separator = std::max(whole.lastIndexOf(u'\\'), whole.lastIndexOf(u'/'));
    if (separator < 0)
        return std::nullopt;
    const QString name = whole.mid(separator + 1, 200);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

bool isProgramFileName(const QString& name)
{
    static const QRegularExpression photo(
        QStringLiteral("^P[0-9]{6}\\.jpg$"), QRegularExpression::CaseInsensitiveOption);
    // Reserved names, compared without case: both settings files, photos of the form P plus six
    // digits ".jpg", and each catalogue data file with its journal, WAL and SHM companions.
    if (name.compare(platform::PracticeSettings::FileName, Qt::CaseInsensitive) == 0
        || name.compare(platform::AppSettings::DefaultFileName, Qt::CaseInsensitive) == 0
        || photo.match(name).hasMatch())
        return true;
    for (const data::FileDesc& file : data::catalogue()) {
        const QString dataFile = file.fileName();
        for (const char* companion : { "", "-journal", "-wal", "-shm" })
            if (name.compare(dataFile + QString::fromLatin1(companion), Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

AttachmentCopy copyAttachment(const QString& path, const QDir& workingDirectory)
{
    const std::optional<QString> name = attachedFileName(path);
    if (!name)
        return { AttachmentCopy::Outcome::Unchanged, path };
    const AttachmentCopy failed { AttachmentCopy::Outcome::Failed, path };
    const std::optional<QFileInfo> source = sourceFile(clipped(path));
    if (!source)
        return failed;
    for (int n = 1; n <= kLastNumber; ++n) {
        const QString candidate = candidateName(*name, n);
        if (isProgramFileName(candidate))
            continue;
        const QFileInfo target(workingDirectory.filePath(candidate));
        // A dangling symlink exists() as false but still occupies the name, so it is not taken as
        // free.
        if (target.exists() || target.isSymLink()) {
            // An equal file under this name is reused instead of copied again.
            if (target.isFile() && sameContents(*source, target))
                return { AttachmentCopy::Outcome::AlreadyThere, candidate };
            continue;
        }
        // A copy never replaces a file: one that came meanwhile makes it fail, and the next
        // name is tried.
        if (QFile::copy(source->absoluteFilePath(), target.filePath()))
            return { AttachmentCopy::Outcome::Copied, candidate };
        // The copy failed while the name is still free, so the failure is not a name clash and no
        // further name is tried.
        if (!QFileInfo::exists(target.filePath()))
            return failed;
    }
    // All 9999 candidate names were taken by other contents or reserved.
    return failed;
}

} // namespace nidora::clinical
