#pragma once

#include "data/access/AccessObject.h"

// Keeps an access object's record buffer across a call that uses it, and puts it back when the
// guard goes out of scope, the call thrown out of or not. Guards nest: each puts back what it
// found, the inner one first.
//
//   {
//       data::BufferGuard kept(patients);        // a form may be editing the buffer
//       dictionary.buffer<PACIENTES>().CODIGO = code;
//       patients.tryFetch(patients.key("PAC:KCODIGO"));
//   }                                            // the form's record is back
//
// An operation that undoes itself only when it fails releases the guard once it succeeds.
namespace nidora::data {

class BufferGuard {
public:
    enum class Keeps {
        // The buffer, the record last read that a change is compared with, and a primed
        // record's numbering: the access object stands as it stood.
        Everything,
        // The buffer's values only: the record last read is whatever the call left.
        BufferOnly,
    };

    explicit BufferGuard(AccessObject& access, Keeps keeps = Keeps::Everything);
    ~BufferGuard();
    BufferGuard(const BufferGuard&) = delete;
    BufferGuard& operator=(const BufferGuard&) = delete;

    // What the call did stands: nothing is put back.
    void release() { released_ = true; }

private:
    AccessObject& access_;
    const Keeps keeps_;
    AccessObject::State kept_;
    bool released_ = false;
};

} // namespace nidora::data
