import { useLayoutEffect, useRef } from 'preact/hooks';

/**
 * The owner's recovery code, shown once: at set-up, after a PIN replaced with the previous
 * code, or to an owner who had none. Only its hash is kept.
 */
export function RecoveryCodeCard({ code, onDone }: { code: string; onDone: () => void }) {
  const title = useRef<HTMLHeadingElement>(null);
  useLayoutEffect(() => title.current?.focus(), []);
  return (
    <div class="orvane-centre">
      <section class="orvane-carte orvane-code-secours" aria-labelledby="orvane-code-secours-titre">
        <h1 id="orvane-code-secours-titre" ref={title} tabIndex={-1}>
          Votre code de secours
        </h1>
        <p>
          Notez ce code sur papier et gardez-le en lieu sûr, loin de l'ordinateur. Il ne sera plus
          jamais affiché.
        </p>
        <p class="orvane-code-secours-valeur orvane-code" data-testid="code-secours">
          {code}
        </p>
        <p>
          Si vous oubliez votre code PIN, choisissez «&nbsp;Code PIN oublié&nbsp;?&nbsp;» sur
          l'écran de verrouillage et saisissez ce code pour en choisir un nouveau. Un nouveau code
          de secours vous sera alors remis.
        </p>
        <button type="button" class="orvane-bouton orvane-principal" onClick={onDone}>
          J'ai noté mon code de secours
        </button>
      </section>
    </div>
  );
}
