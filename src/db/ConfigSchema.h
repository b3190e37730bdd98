#pragma once
// The configuration database MarvolenConfig, step by step.
class SchemaRun;
class QString;

namespace ConfigSchema {

// Every table, index, column with its fill and function of the configuration database, in the
// order of its history; the version row and its stamp belong to the frame.
void Passos(SchemaRun &run);

// What a working user may do there: read, keep the currencies, write the backup log, change
// the own password, add the own access rows; the audit log only through InsertLog.
void Privilegios(SchemaRun &run, const QString &baseDados);

} // namespace ConfigSchema
