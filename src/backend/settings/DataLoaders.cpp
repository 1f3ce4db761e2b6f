#include "src/backend/settings/DataLoaders.h"

#include <exception>

#include "engine/log/Log.h"
#include "src/backend/settings/TheRealDorvekCypher.h"
#include "src/backend/transport/InternetException.h"
#include "src/backend/transport/UwrHttpRequestFactory.h"

namespace Tessaro {

HttpDataLoader::HttpDataLoader(std::string url) : HttpDataLoader(std::move(url), nullptr) {}

HttpDataLoader::HttpDataLoader(std::string url, std::shared_ptr<HttpRequestFactory> factory)
    : url_(std::move(url)), factory_(factory ? std::move(factory) : std::make_shared<UwrHttpRequestFactory>()) {}

HttpDataLoader& HttpDataLoader::SetUp(ContentEncoding requestEncoding, ContentEncoding responseEncoding,
                                      bool responseCompression, Quorbit::TimeSpan timeout) {
  factory_->SetUp(requestEncoding, responseEncoding, responseCompression, timeout);
  return *this;
}

engine::Task<DataAndEtag> HttpDataLoader::Get(std::string /*dataKey*/, std::optional<DataAndEtag> existing) {
  std::optional<std::string> etag = existing ? existing->Etag : std::nullopt;
  auto factory = factory_;  // the loader may go while the request runs
  const std::string url = url_;
  auto request = factory->Get(url, etag);  // named first: see Task.h
  HttpResponse response = co_await request;
  if (response.StatusCode == 200) {
    const std::string& body = response.Data ? *response.Data : std::string();
    co_return DataAndEtag{Bytes(body.begin(), body.end()), response.Etag};
  }
  if (response.StatusCode == 304 && existing) co_return *existing;
  // A 304 to a request that sent no entity tag has nothing to stand for: treat it as any
  // other unexpected status rather than returning no data as if it were the document.
  throw NotFoundException(url, response.StatusCode);
}

LocalStorageBackedHttpDataLoader::LocalStorageBackedHttpDataLoader(std::string url, std::string storageRootPath)
    : LocalStorageBackedHttpDataLoader(std::move(url), std::make_shared<FileKeyValueStorage>("www-cache", std::move(storageRootPath))) {}

LocalStorageBackedHttpDataLoader::LocalStorageBackedHttpDataLoader(std::string url, std::shared_ptr<LocalKeyValueStorage> storage,
                                                                   std::shared_ptr<HttpRequestFactory> factory)
    : inner_(std::make_shared<HttpDataLoader>(std::move(url), std::move(factory))), storage_(std::move(storage)) {}

LocalStorageBackedHttpDataLoader& LocalStorageBackedHttpDataLoader::SetUp(ContentEncoding requestEncoding,
                                                                          ContentEncoding responseEncoding,
                                                                          bool responseCompression, Quorbit::TimeSpan timeout) {
  inner_->SetUp(requestEncoding, responseEncoding, responseCompression, timeout);
  return *this;
}

std::optional<DataAndEtag> LocalStorageBackedHttpDataLoader::LoadStored(const std::string& dataKey) {
  CheckStorageKey(dataKey);
  try {
    auto bytes = storage_->Load(dataKey);
    if (!bytes) return std::nullopt;
    const std::string text = TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(*bytes), true);
    return DataAndEtag::FromJson(text);
  } catch (const std::exception&) {
    // A damaged copy counts as none; the next good download replaces it.
    return std::nullopt;
  }
}

void LocalStorageBackedHttpDataLoader::Store(const std::string& dataKey, const DataAndEtag& data) {
  const Bytes scrambled = TheRealDorvekCypher::Encrypt(std::string_view(data.ToJson()));
  storage_->Save(dataKey, scrambled);
}

engine::Task<DataAndEtag> LocalStorageBackedHttpDataLoader::Get(std::string dataKey, std::optional<DataAndEtag> existing) {
  CheckStorageKey(dataKey);  // a key names a file: refuse one that could leave the folder, before any request
  auto inner = inner_;
  auto storage = storage_;
  auto validator = validator_;
  std::optional<DataAndEtag> stored = LoadStored(dataKey);
  // A stored copy the caller's checks now refuse is no copy at all.
  if (stored && validator) {
    try {
      validator(*stored);
    } catch (const std::exception&) {
      stored.reset();
    }
  }
  if (!existing && stored) existing = stored;

  DataAndEtag result;
  std::exception_ptr failure;
  try {
    auto request = inner->Get(dataKey, existing);  // named first: see Task.h
    result = co_await request;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const NetworkException&) {
      if (existing) co_return *existing;
      throw;
    }
  }
  if (validator) {
    try {
      validator(result);
    } catch (const std::exception& e) {
      // Keep the good copy: the refused document is neither stored nor served when a checked
      // copy exists.
      if (!existing) throw;
      engine::Debug::LogWarning("LocalStorageBackedHttpDataLoader:: " + dataKey + " refused, using the stored copy: " + e.what());
      co_return *existing;
    }
  }
  if (!stored || stored->Etag != result.Etag) {
    try {
      const Bytes scrambled = TheRealDorvekCypher::Encrypt(std::string_view(result.ToJson()));
      storage->Save(dataKey, scrambled);
    } catch (const std::exception& e) {
      // The fresh data is good; only the copy for later offline starts is lost.
      engine::Debug::LogWarning("LocalStorageBackedHttpDataLoader:: storing " + dataKey + " failed: " + e.what());
    }
  }
  co_return result;
}

}  // namespace Tessaro
