#pragma once

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace host::test {

// What the machine does to SQLite while a FaultInjectingVfs is installed. Running as root
// ignores file modes, so read-only files and folders are played by this layer; a full disk is
// played here too, on any machine (PreferencesFullDisk also tries a real tiny tmpfs).
enum class Fault {
    None,
    ReadOnlyFile,    // the database opens only for reading, as a file with mode 0444 does
    ReadOnlyFolder,  // no new file can be made beside the database (journal, WAL, WAL index)
    FullDisk,        // every write fails for want of space, the WAL index cannot grow
    IoError,         // every read of the database fails
};

// Wraps the default VFS while alive and becomes the default, so every connection opened
// meanwhile sees the fault. One at a time.
class FaultInjectingVfs final {
public:
    explicit FaultInjectingVfs(Fault fault) {
        fault_() = fault;
        real_() = sqlite3_vfs_find(nullptr);
        vfs_ = *real_();
        vfs_.zName = "fault-injecting";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_()->szOsFile;
        vfs_.pAppData = nullptr;
        vfs_.xOpen = &open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultInjectingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        fault_() = Fault::None;
    }
    FaultInjectingVfs(const FaultInjectingVfs&) = delete;
    FaultInjectingVfs& operator=(const FaultInjectingVfs&) = delete;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool mainDb;
        std::string* shmPath;  // the WAL index beside a main database
    };

    static Fault& fault_() {
        static Fault f = Fault::None;
        return f;
    }
    static sqlite3_vfs*& real_() {
        static sqlite3_vfs* v = nullptr;
        return v;
    }
    static File& self(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return self(f).real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags) {
        File& file = *reinterpret_cast<File*>(out);
        std::memset(&file, 0, sizeof file);
        file.real = reinterpret_cast<sqlite3_file*>(&file + 1);
        file.mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        int exists = 1;
        if (name) real_()->xAccess(real_(), name, SQLITE_ACCESS_EXISTS, &exists);
        if (fault_() == Fault::ReadOnlyFolder && !exists && (flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
        if (fault_() == Fault::ReadOnlyFile && file.mainDb)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int rc = real_()->xOpen(real_(), name, file.real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        if (file.mainDb && name) file.shmPath = new std::string(std::string(name) + "-shm");
        file.base.pMethods = &methods();
        return SQLITE_OK;
    }

    static int close(sqlite3_file* f) {
        delete self(f).shmPath;
        return real(f)->pMethods->xClose(real(f));
    }
    static int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        if (fault_() == Fault::IoError && self(f).mainDb) return SQLITE_IOERR_READ;
        return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
    }
    static int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        if (fault_() == Fault::FullDisk) return SQLITE_FULL;
        return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
    static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int checkReservedLock(sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        std::error_code ec;
        const bool fresh = !self(f).shmPath || !std::filesystem::exists(*self(f).shmPath, ec);
        if (fault_() == Fault::FullDisk) return SQLITE_IOERR_SHMSIZE;
        if (fault_() == Fault::ReadOnlyFolder && fresh) return SQLITE_READONLY_CANTINIT;
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
    static int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return real(f)->pMethods->xFetch(real(f), offset, amount, out);
    }
    static int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
        return real(f)->pMethods->xUnfetch(real(f), offset, p);
    }

    static const sqlite3_io_methods& methods() {
        static const sqlite3_io_methods m = {
            3,
            &close,
            &read,
            &write,
            &truncate,
            &sync,
            &fileSize,
            &lock,
            &unlock,
            &checkReservedLock,
            &fileControl,
            &sectorSize,
            &deviceCharacteristics,
            &shmMap,
            &shmLock,
            &shmBarrier,
            &shmUnmap,
            &fetch,
            &unfetch,
        };
        return m;
    }

    sqlite3_vfs vfs_{};
};

}  // namespace host::test
