#include "data/storage/CheckPragma.h"

#include "data/storage/SqliteConnection.h"

namespace nidora::data {

QStringList pragmaProblems(sql::Connection& connection, const QByteArray& pragma)
{
    QStringList found;
    sql::Statement* statement = connection.prepare(pragma);
    if (!statement)
        return { connection.error().text };
    sql::Connection::Use use(statement);
    while (statement->step()) {
        const QString line = statement->text(0);
        // Rows reading "ok" are dropped, so a sound file gives an empty list. A report spread over
        // several lines is joined into one, with its empty lines left out.
        if (line != QLatin1String("ok"))
            found << line.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    }
    // Stepping stopped on an error rather than at the end, so that error becomes the last problem.
    if (!statement->ok())
        found << connection.error().text;
    return found;
}

std::int64_t pragmaNumber(sql::Connection& connection, const QByteArray& pragma)
{
    sql::Statement* statement = connection.prepare(pragma);
    if (!statement)
        return 0;
    sql::Connection::Use use(statement);
    // 0 also stands for no row or no statement, so it cannot be told apart from a real answer of
    // 0.
    return statement->step() ? statement->int64(0) : 0;
}

} // namespace nidora::data
