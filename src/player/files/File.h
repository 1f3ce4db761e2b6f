#pragma once
// One local save file: a record of type T with the header (save count, the file's device GUID,
// created and modified dates), written through its save strategy. T converts with
// to_json/from_json; an empty content is written as JSON null. The record's JSON is built in
// memory first, so a record that cannot be written fails the save before any file is touched.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "src/foundation/JsonSettings.h"
#include "src/player/files/FileFormat.h"
#include "src/player/files/FileSaveStrategy.h"
#include "src/player/files/PasswordGenerator.h"

namespace Tessaro::Players::Files {

// One save of a file as it stood when the save was asked for: its header and its record's JSON,
// with what writes them. Made on the main thread; Write() may run on any thread (the save
// thread), and puts exactly the bytes a synchronous save would.
struct PreparedWrite {
  std::string name;
  FileHeader header;
  std::string json;
  std::shared_ptr<FileSaveStrategy> saveStrategy;
  std::shared_ptr<const Files::PasswordGenerator> passwordGenerator;

  // Any file-system error throws and leaves the previous files.
  void Write() const;
};

// The parts of File<T> that do not depend on T.
class FileBase {
 public:
  FileBase(std::string name, std::shared_ptr<const Files::PasswordGenerator> passwordGenerator, Quorbit::JsonSettings jsonSettings,
           std::shared_ptr<FileSaveStrategy> saveStrategy, FileHeader header);
  virtual ~FileBase() = default;
  FileBase(FileBase&&) = default;
  FileBase& operator=(FileBase&&) = default;

  const std::string& Name() const { return name_; }
  const std::shared_ptr<const Files::PasswordGenerator>& GetPasswordGenerator() const { return passwordGenerator_; }
  const Quorbit::JsonSettings& JsonSettings() const { return jsonSettings_; }
  FileSaveStrategy& SaveStrategy() const { return *saveStrategy_; }
  const std::shared_ptr<FileSaveStrategy>& SaveStrategyPtr() const { return saveStrategy_; }

  std::int32_t SaveCount() const { return header_.SaveCount; }
  void SetSaveCount(std::int32_t v) { header_.SaveCount = v; }
  const std::optional<Quorbit::Guid>& Guid() const { return header_.Guid; }
  void SetGuid(std::optional<Quorbit::Guid> v) { header_.Guid = v; }
  const std::optional<Quorbit::DateTime>& DateCreated() const { return header_.DateCreated; }
  void SetDateCreated(std::optional<Quorbit::DateTime> v) { header_.DateCreated = v; }
  const std::optional<Quorbit::DateTime>& DateModified() const { return header_.DateModified; }
  void SetDateModified(std::optional<Quorbit::DateTime> v) { header_.DateModified = v; }
  const FileHeader& Header() const { return header_; }

  // Save count up by one, modified date now (UTC), created date and GUID set when missing.
  void UpdateStateForSave();

  // True for a new file the load made in place of damaged ones (their bytes kept aside), so the
  // game can tell the player; false for a file read back or a first one.
  bool StartedOverDamaged() const { return startedOverDamaged_; }
  void SetStartedOverDamaged(bool v) { startedOverDamaged_ = v; }

  // The base64 of the content part as it stands on disk (the last completed save, once the
  // writes handed to the save thread are done); empty for a file never saved. FileException
  // "couldn't read" when no candidate has a readable header.
  std::string GetBinary() const;

 protected:
  // Header state advanced for a save, and the bytes to write from `json`.
  PreparedWrite PrepareWrite(std::string json);

 public:

 protected:
  // The header, then `contentPart` unchanged.
  void WriteRawContent(std::span<const std::uint8_t> contentPart);
  // The JSON text held in a binary; every decoding error reaches the caller.
  std::string DecodeContentText(std::string_view base64, std::vector<std::uint8_t>* contentPart = nullptr) const;

 private:
  std::string name_;
  std::shared_ptr<const Files::PasswordGenerator> passwordGenerator_;
  Quorbit::JsonSettings jsonSettings_;
  std::shared_ptr<FileSaveStrategy> saveStrategy_;
  FileHeader header_;
  bool startedOverDamaged_ = false;
};

namespace detail {
// Whether T has its own conversions with the insertion-ordered JSON type (records whose member
// order is part of their written form); found through T's namespace.
template <class T, class = void>
struct HasOrderedJson : std::false_type {};
template <class T>
struct HasOrderedJson<T, std::void_t<decltype(to_json(std::declval<nlohmann::ordered_json&>(), std::declval<const T&>())),
                                     decltype(from_json(std::declval<const nlohmann::ordered_json&>(), std::declval<T&>()))>>
    : std::true_type {};
}  // namespace detail

// JSON text <-> record under the given settings. An empty record is null. Records with ordered
// conversions keep their members' order; others are written with sorted members.
template <class T>
std::string ContentToJson(const std::optional<T>& content, const Quorbit::JsonSettings& settings) {
  Quorbit::JsonSettings::Scope scope(settings);
  if constexpr (detail::HasOrderedJson<T>::value) {
    const nlohmann::ordered_json j = content ? nlohmann::ordered_json(*content) : nlohmann::ordered_json(nullptr);
    return j.dump();
  } else {
    const nlohmann::json j = content ? nlohmann::json(*content) : nlohmann::json(nullptr);
    return j.dump();
  }
}

template <class T>
std::optional<T> ContentFromJson(std::string_view text, const Quorbit::JsonSettings& settings) {
  Quorbit::JsonSettings::Scope scope(settings);
  using Json = std::conditional_t<detail::HasOrderedJson<T>::value, nlohmann::ordered_json, nlohmann::json>;
  const Json j = Json::parse(text);
  if (j.is_null()) return std::nullopt;
  return j.template get<T>();
}

template <class T>
class File : public FileBase {
 public:
  File(std::optional<T> content, std::string name, std::shared_ptr<const Files::PasswordGenerator> passwordGenerator,
       Quorbit::JsonSettings jsonSettings, std::shared_ptr<FileSaveStrategy> saveStrategy, FileHeader header = {})
      : FileBase(std::move(name), std::move(passwordGenerator), jsonSettings, std::move(saveStrategy), std::move(header)),
        Content(std::move(content)) {}

  std::optional<T> Content;

  // A record that cannot be turned into JSON fails before anything is written (the header state
  // stays advanced); any file-system error fails the save and leaves the previous files. Writes
  // handed to the save thread before it are finished first.
  void Save() { PrepareSave().Write(); }

  // The save as the record stands now, to be written elsewhere (the save thread). The header
  // state is advanced at once, as by Save. JSON errors throw here, before anything is handed on.
  PreparedWrite PrepareSave() {
    UpdateStateForSave();
    return PrepareWrite(ContentToJson(Content, JsonSettings()));
  }

  void SetContentAndSave(std::optional<T> newContent) {
    Content = std::move(newContent);
    Save();
  }

  std::optional<T> DecodeContent(std::string_view base64) const {
    return ContentFromJson<T>(DecodeContentText(base64), JsonSettings());
  }

  // Takes over a content part received from elsewhere (another device's binary) unchanged,
  // keeping this file's own GUID and created date. Nothing is written unless it decodes.
  void ReloadFromBinary(std::string_view base64) {
    UpdateStateForSave();
    if (base64.empty()) {
      SetContentAndSave(std::nullopt);
      return;
    }
    std::vector<std::uint8_t> contentPart;
    std::optional<T> decoded = ContentFromJson<T>(DecodeContentText(base64, &contentPart), JsonSettings());
    Content = std::move(decoded);
    WriteRawContent(contentPart);
  }
};

}  // namespace Tessaro::Players::Files
