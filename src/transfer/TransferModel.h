#pragma once
// The plain parts of a file transfer: where a download lands, what lrzsz reports of its progress,
// and the progress dialog's model. No Qt.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/UiText.h"

namespace vetra {

// `name` itself when free, else "name (1).ext", "name (2).ext", …: a download never replaces a
// file. The extension is what follows the last dot, unless the dot starts the name.
std::string FreeFileName(const std::string &name, const std::function<bool(const std::string &)> &taken);

// A name the host gave that may be used as one file in the download folder: no folder parts, not
// "." or "..", no control bytes.
bool SafeDownloadName(const std::string &name);

// What rz and sz print on their standard error with -vv, line by line ("Receiving: f.bin",
// "Bytes received:   1024/ 300000 …"); lines are cut at CR or LF.
class LrzszReport {
public:
    void Feed(const char *data, size_t len);
    const std::string &fileName() const { return fileName_; } // the name the host gave
    uint64_t bytes() const { return bytes_; }
    uint64_t total() const { return total_; }
    int filesStarted() const { return files_; }
    bool securityViolation() const { return violation_; } // rz refused the host's name
    bool skipped() const { return skipped_; }

private:
    void Line(const std::string &line);

    std::string line_;
    std::string fileName_;
    uint64_t bytes_ = 0, total_ = 0;
    int files_ = 0;
    bool violation_ = false, skipped_ = false;
};

// The progress dialog: the file's name, bytes of the total, the rate over the last seconds and
// the time left, and its one button, 取消.
class TransferProgressModel {
public:
    static constexpr const char *kCancelText = VETRA_TR_NOOP("vetra", "取消");
    // %1 is the time left, "0:42" or "1:02:03".
    static constexpr const char *kTimeLeftText = VETRA_TR_NOOP("vetra", "剩余 %1");

    explicit TransferProgressModel(bool download) : download_(download) {}
    // A report at time nowMs (any steady clock in milliseconds).
    void Update(const std::string &fileName, uint64_t bytes, uint64_t total, int64_t nowMs);

    std::string title() const { return download_ ? VETRA_TR_NOOP("vetra", "接收文件") : VETRA_TR_NOOP("vetra", "发送文件"); }
    const std::string &fileName() const { return fileName_; }
    std::string bytesText() const;    // "1.5 MB / 50.0 MB"
    std::string rateText() const;     // "12.3 MB/s"; empty until a rate is known
    // "剩余 0:42": `format` (kTimeLeftText or its translation) with the time for %1; empty until known.
    std::string timeLeftText(const std::string &format = kTimeLeftText) const;
    int percent() const;              // 0-100; 0 while the total is unknown
    double rate() const { return rate_; } // bytes a second

private:
    struct Sample {
        int64_t ms;
        uint64_t bytes;
    };
    bool download_;
    std::string fileName_;
    uint64_t bytes_ = 0, total_ = 0;
    double rate_ = 0;
    std::vector<Sample> samples_; // the last few seconds, oldest first
};

// "812 B", "1.5 KB", "12.0 MB", "1.2 GB".
std::string SizeText(uint64_t bytes);

} // namespace vetra
