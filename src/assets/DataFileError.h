#pragma once
// A shipped data file the game cannot start without is missing or cannot be used (the asset
// catalogue, a screen's scene, the English table). Retrying cannot mend it: the start-up stops
// and tells the player which file it is.
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quorbit {

class DataFileError : public std::runtime_error {
 public:
  // `file`: the path inside the data folder; `missing`: not there at all (else damaged);
  // `detail`: what the reader said, for the log.
  DataFileError(std::string file, bool missing, const std::string& detail);

  const std::string& file() const { return file_; }
  bool missing() const { return missing_; }
  // The one message the player sees, in plain words, naming the file.
  std::string PlayerMessage() const;

  // For an asset address: the file the catalogue names for it (the catalogue itself when it
  // names none), missing or damaged by what the disk holds.
  static DataFileError ForAddress(std::string_view address, const std::string& detail);

 private:
  std::string file_;
  bool missing_;
};

}  // namespace Quorbit
