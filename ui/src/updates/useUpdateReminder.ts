import { useCallback, useEffect, useState } from 'preact/hooks';
import { nowMs } from '../platform/clock';
import { isUpdateCheckDue } from './reminder';

/** How often the reminder rule is evaluated again. */
export const REMINDER_EVALUATION_MS = 60_000;

/**
 * The reminder dot of the main device: evaluated at start and every 60 seconds. `hide`
 * removes the dot until the next evaluation (a check just ended).
 */
export function useUpdateReminder(enabled: boolean): { due: boolean; hide: () => void } {
  const [due, setDue] = useState(() => enabled && isUpdateCheckDue(nowMs()));
  useEffect(() => {
    if (!enabled) {
      setDue(false);
      return;
    }
    setDue(isUpdateCheckDue(nowMs()));
    const timer = setInterval(() => setDue(isUpdateCheckDue(nowMs())), REMINDER_EVALUATION_MS);
    return () => clearInterval(timer);
  }, [enabled]);
  const hide = useCallback(() => setDue(false), []);
  return { due, hide };
}
