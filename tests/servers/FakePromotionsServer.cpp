#include "FakePromotionsServer.hpp"

namespace testservers {

FakePromotionsServer::FakePromotionsServer()
    : server_([this](httplib::Server& server) {
          server.Get(path, [this](const httplib::Request& request, httplib::Response& response) {
              requests_.add(request);
              CannedReply reply;
              {
                  std::lock_guard lock(mutex_);
                  reply = reply_;
              }
              server_.serve(reply, response);
          });
      })
{
}

void FakePromotionsServer::answer(CannedReply reply)
{
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
}

} // namespace testservers
