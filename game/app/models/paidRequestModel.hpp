#pragma once
// The app requests already paid for whose deletion on the social network has
// not been confirmed, kept in paidRequestTable, so that a request listed again
// (its delete failed, or a read overlapped) never pays twice, also after a
// restart. A request leaves the table once its delete succeeded.
#include <string>
#include <unordered_set>
#include <vector>

namespace vorpido {

class DbModel;

class PaidRequestModel {
public:
    explicit PaidRequestModel(DbModel& dbModel) : dbModel_(dbModel) {}

    void init();
    std::unordered_set<std::string> getPaidIds();
    // One statement, so it can go in the transaction that pays; false when it did not reach the file.
    bool addPaidIds(const std::vector<std::string>& ids);
    // After their delete succeeded.
    void forgetIds(const std::vector<std::string>& ids);

private:
    void createTable();

    DbModel& dbModel_;
};

} // namespace vorpido
