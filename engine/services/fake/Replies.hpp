#pragma once
// How a fake service answers: queued answers first, then the answer function,
// then the fake's default. Answers go out at once, or wait for
// deliverPending() while `holdAnswers` is set.
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::fake {

template <class Answer>
class Replies {
public:
    using Callback = std::function<void(const Answer&)>;
    using AnswerFunction = std::function<Answer(const std::string& call)>;

    explicit Replies(AnswerFunction defaultAnswer) : defaultAnswer_(std::move(defaultAnswer)) {}

    void queue(Answer answer) { queued_.push_back(std::move(answer)); }
    AnswerFunction answerWith; // asked when the queue is empty
    bool holdAnswers = false;

    // `call` is the call's trace line, so an answer function can tell calls apart.
    void reply(const std::string& call, Callback callback) {
        Answer answer = next(call);
        if (!callback) return;
        if (holdAnswers)
            pending_.push_back([callback = std::move(callback), answer = std::move(answer)] { callback(answer); });
        else callback(answer);
    }

    // Delivers held answers in call order, including ones posted meanwhile.
    std::size_t deliverPending() {
        std::size_t delivered = 0;
        while (!pending_.empty()) {
            auto deliver = std::move(pending_.front());
            pending_.pop_front();
            deliver();
            ++delivered;
        }
        return delivered;
    }
    std::size_t pendingCount() const { return pending_.size(); }

private:
    Answer next(const std::string& call) {
        if (!queued_.empty()) {
            Answer answer = std::move(queued_.front());
            queued_.pop_front();
            return answer;
        }
        return answerWith ? answerWith(call) : defaultAnswer_(call);
    }

    AnswerFunction defaultAnswer_;
    std::deque<Answer> queued_;
    std::deque<std::function<void()>> pending_;
};

} // namespace engine::fake
