#pragma once
// Loaders of one document by URL: a conditional GET (HttpDataLoader) and one that also keeps a
// scrambled copy of the last answer in a key-value store and serves it when the network is
// down (LocalStorageBackedHttpDataLoader). An optional validator runs the caller's checks on
// every answer before it is stored, so a document the caller would refuse never replaces a good
// stored copy.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/backend/settings/Cache.h"
#include "src/backend/settings/KeyValueStorage.h"
#include "src/backend/transport/HttpRequestFactory.h"

namespace Tessaro {

class HttpDataLoader : public DataLoader {
 public:
  // Over the engine's web request.
  explicit HttpDataLoader(std::string url);
  HttpDataLoader(std::string url, std::shared_ptr<HttpRequestFactory> factory);
  HttpDataLoader& SetUp(ContentEncoding requestEncoding, ContentEncoding responseEncoding, bool responseCompression,
                        Quorbit::TimeSpan timeout);
  // 200: the answer; 304: `existing`; any other status: NotFoundException.
  engine::Task<DataAndEtag> Get(std::string dataKey, std::optional<DataAndEtag> existing) override;
  const std::string& Url() const { return url_; }

 private:
  std::string url_;
  std::shared_ptr<HttpRequestFactory> factory_;
};

class LocalStorageBackedHttpDataLoader : public DataLoader {
 public:
  // Throws to refuse data (the message says why).
  using Validator = std::function<void(const DataAndEtag&)>;

  // Stored copies in the "www-cache" file store under the root.
  LocalStorageBackedHttpDataLoader(std::string url, std::string storageRootPath);
  LocalStorageBackedHttpDataLoader(std::string url, std::shared_ptr<LocalKeyValueStorage> storage,
                                   std::shared_ptr<HttpRequestFactory> factory = nullptr);
  LocalStorageBackedHttpDataLoader& SetUp(ContentEncoding requestEncoding, ContentEncoding responseEncoding,
                                          bool responseCompression, Quorbit::TimeSpan timeout);
  void SetValidator(Validator validator) { validator_ = std::move(validator); }

  engine::Task<DataAndEtag> Get(std::string dataKey, std::optional<DataAndEtag> existing) override;

  // The stored copy of a key, unscrambled and read; none when absent or unusable.
  std::optional<DataAndEtag> LoadStored(const std::string& dataKey);
  // Scrambles and stores; failures reach the caller.
  void Store(const std::string& dataKey, const DataAndEtag& data);

 private:
  std::shared_ptr<HttpDataLoader> inner_;
  std::shared_ptr<LocalKeyValueStorage> storage_;
  Validator validator_;
};

}  // namespace Tessaro
