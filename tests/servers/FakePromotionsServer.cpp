/*
 * Answers two GET routes with replies that a test can swap while the server runs. Each handler
 * records the request, copies the current reply under mutex_ and hands the copy to LocalServer, so
 * a change takes effect from the next request.
 */
#include "FakePromotionsServer.hpp"

namespace testservers {

FakePromotionsServer::FakePromotionsServer()
    : server_([this](httplib::Server& server) {
          const auto answering = [this](CannedReply FakePromotionsServer::*slot) {
              return [this, slot](const httplib::Request& request, httplib::Response& response) {
                  requests_.add(request);
                  CannedReply reply;
                  {
                      // Held just for the copy: serve() may block for a long time, and keeping
                      // mutex_ would stall set() and the other handlers.
                      std::lock_guard lock(mutex_);
                      reply = this->*slot;
                  }
                  server_.serve(reply, response);
              };
          };
          server.Get(path, answering(&FakePromotionsServer::reply_));
          server.Get(iconPath, answering(&FakePromotionsServer::icon_));
      }) {}

void FakePromotionsServer::answer(CannedReply reply) { set(&FakePromotionsServer::reply_, std::move(reply)); }

void FakePromotionsServer::icon(CannedReply reply) { set(&FakePromotionsServer::icon_, std::move(reply)); }

void FakePromotionsServer::set(CannedReply FakePromotionsServer::*slot, CannedReply reply) {
    std::lock_guard lock(mutex_);
    this->*slot = std::move(reply);
}

} // namespace testservers
