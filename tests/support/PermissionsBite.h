#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, the permissions of files and folders hold for the calling thread even when the
// tests run as the superuser: its power to override them is set aside, and taken up again
// afterwards. A folder without write permission then refuses the thread as it refuses a user.
//
//   QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
//   nidora::test::PermissionsBite asAUser;
//   ...                                   // creating a file in the folder fails
namespace nidora::test {

class PermissionsBite {
public:
    PermissionsBite()
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, before_) != 0)
            return;
        __user_cap_data_struct lowered[2] = { before_[0], before_[1] };
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        lowered[0].effective &= ~(1u << CAP_DAC_READ_SEARCH);
        lowered[0].effective &= ~(1u << CAP_FOWNER);
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~PermissionsBite()
    {
        if (lowered_)
            ::syscall(SYS_capset, &header_, before_);
    }
    PermissionsBite(const PermissionsBite&) = delete;
    PermissionsBite& operator=(const PermissionsBite&) = delete;

private:
    __user_cap_header_struct header_ {};
    __user_cap_data_struct before_[2] {};
    bool lowered_ = false;
};

} // namespace nidora::test
