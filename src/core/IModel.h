#pragma once

/// The common marker of the record classes, under which the build and buff lists are held.
/// Callers find the concrete record with dynamic_cast.
class IModel {
public:
    virtual ~IModel() = default;
    /// The marker holds no data, so it never makes two records differ; this lets each record
    /// compare its own fields with a defaulted operator==.
    bool operator==(const IModel&) const = default;

protected:
    IModel() = default;
    IModel(const IModel&) = default;
    IModel& operator=(const IModel&) = default;
};
