#pragma once
// The one shape every backend operation has: a class named as the service catalogue names it,
// deriving from Endpoint<Result>, with one Call (its parameters and defaults) and the Receive that
// reads the reply's data. The endpoint headers declare their classes in compact tables with
// TESSARO_ENDPOINT; their sources define Call and Receive, mostly through the macros of
// EndpointDefinitions.h.
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "src/backend/endpoints/UserModels.h"
#include "src/backend/transport/Endpoint.h"

// Params is the parenthesised parameter list of Call, defaults included. Receive stays protected
// and overridable, so a test harness can reach it through a subclass.
#define TESSARO_ENDPOINT(Name, Result, Params)                \
  class Name : public ::Tessaro::Endpoint<Result> {           \
   public:                                                    \
    using ResultType = Result;                                \
    using Endpoint::Endpoint;                                 \
    ::engine::Task<ResultType> Call Params;                   \
                                                              \
   protected:                                                 \
    ResultType Receive(const std::string& json) override;     \
  };

// An endpoint class with further members (overloads of Call, nested names) after Call.
#define TESSARO_ENDPOINT_MORE(Name, Result, Params, ...)      \
  class Name : public ::Tessaro::Endpoint<Result> {           \
   public:                                                    \
    using ResultType = Result;                                \
    using Endpoint::Endpoint;                                 \
    ::engine::Task<ResultType> Call Params;                   \
    __VA_ARGS__                                               \
                                                              \
   protected:                                                 \
    ResultType Receive(const std::string& json) override;     \
  };
