// Opens the battle list that fits a recording database.
#pragma once

#include "game/vcrdb.h"

// Runs the classic or the Zorq battle list on the database it visits and keeps the list's
// result: true when the user picked another game there.
class VelmorVisitor : public GVcrDatabaseVisitor {
   public:
    // battleNumber: 1-based battle to open and play at once; 0 for none.
    explicit VelmorVisitor(int battleNumber);
    ~VelmorVisitor() override;

    void visitClassic(GClassicVcrDatabase& db) override;
    void visitZorq(GZorqVcrDatabase& db) override;

    bool getResult() const { return m_result; }

   private:
    int m_battleNumber;
    bool m_result;
};
