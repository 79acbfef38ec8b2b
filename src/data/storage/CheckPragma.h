#pragma once

#include <QByteArray>
#include <QStringList>

#include <cstdint>

namespace nidora::data {

namespace sql {
class Connection;
}

// What a check pragma ("PRAGMA quick_check", "PRAGMA integrity_check") finds on the connection,
// one problem a line; empty when the file is sound. A check that cannot run to its end (the
// file is too damaged to be read) is one problem: its error, left as the connection's error.
QStringList pragmaProblems(sql::Connection& connection, const QByteArray& pragma);

// The number a pragma answers on the connection ("PRAGMA page_size", "PRAGMA page_count"); 0
// when it cannot be read.
std::int64_t pragmaNumber(sql::Connection& connection, const QByteArray& pragma);

} // namespace nidora::data
